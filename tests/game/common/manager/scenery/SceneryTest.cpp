// The city background fixture.
#include "SceneryTest.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Files.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "model/RoadmapPoint.h"

namespace scenery_test {

// Draws a city background on a layer of a running scene and clears it away again between cities.
// SetUp makes the layer, preload fills the texture and frame caches from a level's file lists,
// build puts the city on the layer and run moves the clock on. Both caches are shared instances
// that outlive a test's layer, so clearLayerAndCaches empties them for the next city and TearDown
// destroys them.
GameBGAnimationManager::FileLists fileListsFor(int level) {
    RoadmapPoint* point = new RoadmapPoint(level, "city", PointType::Open, 1);
    GameBGAnimationManager::FileLists lists =
        GameBGAnimationManager::getInstance()->getFileListsForRoadmapPoint(point);
    point->release();
    return lists;
}

void SceneryTest::SetUp() {
    EngineTest::SetUp();
    eng::Scene* scene = runScene();
    layer_ = eng::Layer::create();
    scene->addChild(layer_);
}

void SceneryTest::TearDown() {
    eng::SpriteFrameCache::destroyInstance();
    eng::TextureCache::destroyInstance();
    eng::MainThread::drain();
    EngineTest::TearDown();
}

void SceneryTest::preload(int level) {
    const GameBGAnimationManager::FileLists lists = fileListsFor(level);
    for (const std::string& picture : lists.at(0)) {
        eng::TextureCache::instance().addImage(picture);
    }
    for (const std::string& base : lists.at(1)) {
        // The names in the second list have to end in the dot, since only the extension is
        // appended: "city." gives "city.plist".
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(base + "plist");
    }
}

void SceneryTest::clearLayerAndCaches() {
    layer_->stopAllActions();
    layer_->removeAllChildren();
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::AutoreleasePool::current().drain();
    // Sprites, frames and autoreleased objects can still hold textures, so this comes last, when
    // they are gone and the textures count as unused.
    eng::TextureCache::instance().removeUnusedTextures();
}

void SceneryTest::build(int level) {
    GameBGAnimationManager::getInstance()->buildScenery(layer_, level);
}

void SceneryTest::run(double seconds, double frame) {
    eng::Director::instance().setAnimationInterval(frame);
    loop.runFor(seconds);
}

eng::Sprite* SceneryTest::spriteShowing(const std::string& picture, int nth) const {
    const std::string path = pathOf(picture);
    for (eng::Node* child : layer_->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        // The countdown stands last in the condition, so it moves only on a sprite that matches:
        // with nth = 1 the first match is passed over and the second returned.
        if (sprite != nullptr && sprite->getSpriteFrame() == nullptr &&
            sprite->getTexture() != nullptr && sprite->getTexture()->getPath() == path &&
            nth-- == 0) {
            return sprite;
        }
    }
    return nullptr;
}

std::string SceneryTest::pathOf(const std::string& picture) {
    return eng::Files::instance().fullPathForFilename(picture);
}

}  // namespace scenery_test
