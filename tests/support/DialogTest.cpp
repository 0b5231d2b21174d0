// The dialog fixture.
#include "support/DialogTest.h"

#include <algorithm>

#include "engine/base/MainThread.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/scene/Director.h"

namespace testing_support {

void DialogTest::SetUp() {
    EngineTest::SetUp();
    eng::Director& director = eng::Director::instance();
    director.setFrameSize(eng::Size(1920, 1280));
    director.setDesignResolutionSize(960, 640, eng::ResolutionPolicy::FixedWidth);
    scene = runScene();
}

void DialogTest::TearDown() {
    eng::Director::instance().reset();
    eng::SpriteFrameCache::destroyInstance();
    eng::TextureCache::destroyInstance();
    eng::AudioEngine::destroyInstance();
    eng::MainThread::drain();
    EngineTest::TearDown();
}

eng::Vec2 DialogTest::windowPointOf(const eng::Node* node) {
    const eng::Director& director = eng::Director::instance();
    const eng::Size& size = node->getContentSize();
    const eng::Vec2 world = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    const float pixelsPerUnit = director.getFrameSize().width / director.getWinSize().width;
    const eng::Vec2 window = director.convertToUI(world) * pixelsPerUnit;
    // The director must read the pixel back as the same scene point.
    const eng::Vec2 back = director.convertToGL(director.convertFrameToView(window));
    EXPECT_NEAR(back.x, world.x, 1e-3);
    EXPECT_NEAR(back.y, world.y, 1e-3);
    return window;
}

void DialogTest::tap(const eng::Node* node) {
    loop.queueTap(windowPointOf(node));
    step(2);
}

bool DialogTest::wasDrawn(const eng::Node* node) {
    const std::vector<eng::Node*>& drawn = eng::Director::instance().getLastDrawList();
    return std::find(drawn.begin(), drawn.end(), node) != drawn.end();
}

std::vector<std::string> DialogTest::soundsStarted() {
    std::vector<std::string> paths;
    for (const eng::AudioEngine::Start& start : eng::AudioEngine::instance().history())
        paths.push_back(start.path);
    return paths;
}

std::vector<eng::Node*> DialogTest::contentOf(const eng::Node* dialog) {
    std::vector<eng::Node*> nodes;
    for (eng::Node* child : dialog->getChildren()) {
        if (dynamic_cast<eng::ColorLayer*>(child) == nullptr)
            nodes.push_back(child);
    }
    return nodes;
}

eng::ColorLayer* DialogTest::dimLayerOf(const eng::Node* dialog) {
    const std::vector<eng::ColorLayer*> layers = childrenOf<eng::ColorLayer>(dialog);
    return layers.size() == 1 ? layers[0] : nullptr;
}

}  // namespace testing_support
