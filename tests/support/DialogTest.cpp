// The dialog fixture.
#include "support/DialogTest.h"

#include <algorithm>

#include "engine/base/MainThread.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"

namespace testing_support {

// The base fixture goes first because it supplies the fresh director that is sized here. The scene
// is run last, so its first frame already has the final window and design sizes.
void DialogTest::SetUp() {
    EngineTest::SetUp();
    eng::Director& director = eng::Director::instance();
    director.setFrameSize(eng::Size(1920, 1280));
    director.setDesignResolutionSize(960, 640, eng::ResolutionPolicy::FixedWidth);
    scene = runScene();
}

// The director is reset while the caches still exist, so nodes it held do not outlive the textures
// and frames they show. The base tear-down comes last, undoing the set-up in reverse.
void DialogTest::TearDown() {
    eng::Director::instance().reset();
    eng::SpriteFrameCache::destroyInstance();
    eng::TextureCache::destroyInstance();
    eng::AudioEngine::destroyInstance();
    eng::MainThread::drain();
    EngineTest::TearDown();
}

// The centre goes from the node's own space to the scene, is flipped so that y runs down, then is
// scaled to pixels. A centre at scene point (100, 540) becomes (100, 100) and then, at 1920 / 960
// = 2 pixels a unit, (200, 200). The ratio of the widths serves both axes because window and
// design have the same shape.
eng::Vec2 DialogTest::windowPointOf(const eng::Node* node) {
    const eng::Director& director = eng::Director::instance();
    const eng::Size& size = node->getContentSize();
    const eng::Vec2 world = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    const float pixelsPerUnit = director.getFrameSize().width / director.getWinSize().width;
    const eng::Vec2 window = director.convertToUI(world) * pixelsPerUnit;
    // The director must read the pixel back as the same scene point.
    const eng::Vec2 back = director.convertToGL(director.convertFrameToView(window));
    // The tolerance allows for float rounding on the way there and back. A mismatch fails the test
    // but still returns the point.
    EXPECT_NEAR(back.x, world.x, 1e-3);
    EXPECT_NEAR(back.y, world.y, 1e-3);
    return window;
}

void DialogTest::tap(const eng::Node* node) {
    // The point is worked out before any frame runs, so a node that moves during the tap is
    // touched where it was.
    loop.queueTap(windowPointOf(node));
    step(2);
}

// The node is compared by address only. Step a frame after changing the scene, or the answer is
// about the picture before the change.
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
        // The test is by type, so a child of a class derived from the colour layer is left out
        // too.
        if (dynamic_cast<eng::ColorLayer*>(child) == nullptr)
            nodes.push_back(child);
    }
    return nodes;
}

eng::ColorLayer* DialogTest::dimLayerOf(const eng::Node* dialog) {
    const std::vector<eng::ColorLayer*> layers = childrenOf<eng::ColorLayer>(dialog);
    // Two or more colour layers give null just as none does, so a doubled dim layer is noticed
    // instead of the first being picked.
    return layers.size() == 1 ? layers[0] : nullptr;
}

// Compares texture pointers, which relies on the cache handing out one texture per file. Asking
// for a file not yet cached loads it. A null node gives false, since the cast of null is null.
bool DialogTest::showsPicture(const eng::Node* node, const std::string& file) {
    auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    return sprite != nullptr &&
           sprite->getTexture() == eng::TextureCache::instance().addImage(file);
}

std::string DialogTest::textOf(const eng::Node* node) {
    auto* label = dynamic_cast<const eng::Label*>(node);
    return label != nullptr ? label->getString() : "(not a label)";
}

void DialogTest::expectPicture(const eng::Node* node, const std::string& file, float scale,
                               eng::Vec2 position) {
    // Stops this helper before the null node is used below; the calling test goes on. The file
    // name in each message tells which picture failed.
    ASSERT_NE(node, nullptr) << file;
    EXPECT_TRUE(showsPicture(node, file)) << file;
    EXPECT_EQ(node->getScale(), scale) << file;
    EXPECT_EQ(node->getPosition(), position) << file;
}

void DialogTest::expectLabel(const eng::Node* node, const std::string& text,
                             const std::string& font, float size, eng::Vec2 position,
                             eng::TextHAlignment alignment, eng::Rgba colour) {
    auto* label = dynamic_cast<const eng::Label*>(node);
    // Catches both a null node and one that is not a label, as the cast gives null for either.
    ASSERT_NE(label, nullptr) << text;
    EXPECT_EQ(label->getString(), text);
    EXPECT_EQ(label->getSystemFontName(), font) << text;
    EXPECT_EQ(label->getSystemFontSize(), size) << text;
    EXPECT_EQ(label->getPosition(), position) << text;
    EXPECT_EQ(label->getHorizontalAlignment(), alignment) << text;
    EXPECT_EQ(label->getTextColor(), colour) << text;
}

void DialogTest::expectButtonTitle(const QNButton* button, const std::string& text,
                                   const std::string& font, float size, eng::Vec2 position) {
    ASSERT_NE(button, nullptr) << text;
    // A button without a title label passes null on, which expectLabel reports as a failure.
    expectLabel(button->getTTFTitle(), text, font, size, position, eng::TextHAlignment::Center,
                eng::Rgba(eng::Rgb::white(), 255));
}

}  // namespace testing_support
