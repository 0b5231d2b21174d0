// The scenery of the five Indian cities: one night sky of stars, zigzags and passing clouds
// around each city's landscape.
#include <cstdlib>

#include "common/manager/ui/GameBGAnimationManager.h"
#include "common/manager/ui/SceneryParts.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "view/ScreenElements.h"

using eng::Vec2;

namespace {

const char* const kIndiaSheet = "india/common_images/india_common_images.plist";
const int kStarCount = 9;
const int kZigzagCount = 3;

// A point from C's rand(): x drawn first, then y.
Vec2 randomPoint(int left, int xSpan, int bottom, int ySpan) {
    // The remainder runs from 0 to xSpan - 1, so left 240 with span 480 gives x 240 to 719. Both
    // spans must be above zero, as a remainder by zero is undefined.
    const int x = left + std::rand() % xSpan;
    const int y = bottom + std::rand() % ySpan;
    return Vec2(x, y);
}

}  // namespace

void GameBGAnimationManager::showAnimationForDelhi() {
    addDynamicAnimationsForIndia("india/delhi/delhi@2x.png");
}

void GameBGAnimationManager::showAnimationForAgra() {
    addDynamicAnimationsForIndia("india/agra/agra@2x.png");
}

void GameBGAnimationManager::showAnimationForBhopal() {
    addDynamicAnimationsForIndia("india/bhopal/bhopal@2x.png");
}

void GameBGAnimationManager::showAnimationForBangalore() {
    addDynamicAnimationsForIndia("india/bangalore/bangalore@2x.png");
}

void GameBGAnimationManager::showAnimationForMumbai() {
    addDynamicAnimationsForIndia("india/mumbai/mumbai@2x.png");
}

eng::Sprite* GameBGAnimationManager::spriteForIndiaWithName(std::string frameName) {
    // Clouds are made for as long as the layer lives, also after a screen over the game has
    // emptied the sprite-frame cache; a sheet still complete is not read again.
    scenery::addSheets({kIndiaSheet});
    eng::Sprite* sprite = elements::frameSpriteOrStandIn(frameName);
    sprite->setScale(elements::kRetinaScale);
    return sprite;
}

void GameBGAnimationManager::addDynamicAnimationsForIndia(std::string landscape) {
    scenery::addLandscape(layer_, landscape, Vec2(0.5f, 0),
                          Vec2(scenery::windowSize().width / 2, 50), -3);
    // The sheet stays loaded: the clouds keep coming for as long as the layer lives.
    scenery::addSheets({kIndiaSheet});

    for (int i = 0; i < kStarCount; ++i) {
        eng::Sprite* star = spriteForIndiaWithName("india_star@2x.png");
        star->setPosition(randomPoint(240, 480, 200, 200));
        layer_->addChild(star, -3);
        star->runAction(scenery::forever(
            eng::Sequence::create({eng::DelayTime::create(eng::random::uniform01()),
                                   eng::FadeTo::create(1.0f, 30), eng::FadeIn::create(1.0f)})));
    }
    for (int i = 0; i < kZigzagCount; ++i) {
        eng::Sprite* zigzag = spriteForIndiaWithName("india_zigzag@2x.png");
        zigzag->setPosition(randomPoint(240, 400, 180, 190));
        layer_->addChild(zigzag, -3);
    }
    startIndianCloudSpawner();
}

void GameBGAnimationManager::startIndianCloudSpawner() {
    // The cloud goes on the layer this spawner runs on, whatever the manager builds for later.
    eng::Node* layer = layer_;
    // The callback is run by an action of the very layer it captures, and the manager it captures
    // lives until the process ends.
    auto spawnCloud = [this, layer] {
        eng::Sprite* cloud = spriteForIndiaWithName("india_cloud@2x.png");
        // Keeps the cloud unseen during the wait that opens its own sequence.
        cloud->setOpacity(0);
        const int x = 150 + eng::random::uniformInt(100, 400);
        const int y = 200 + eng::random::uniformInt(0, 150);
        cloud->setPosition(Vec2(x, y));
        layer->addChild(cloud, -3);
        // The fade ends 0.3 s before the drift, so the cloud is already transparent when the last
        // step removes it. Without that step the layer would gain one more child with every round.
        cloud->runAction(eng::Sequence::create(
            {eng::DelayTime::create(static_cast<float>(eng::random::uniformInt(3, 5))),
             scenery::show(),
             eng::Spawn::create(
                 {eng::MoveBy::create(3.0f, Vec2(300, 0)), eng::FadeOut::create(2.7f)}),
             eng::CallFunc::create([cloud] { cloud->removeFromParent(); })}));
    };
    // One draw serves all rounds: a 6 brings a new cloud every 6 s. A cloud that waits 4 s and
    // drifts for 3 s lives for 7 s, so two can be on the layer at once.
    const float pause = static_cast<float>(eng::random::uniformInt(3, 10));
    layer_->runAction(scenery::forever(
        eng::Sequence::create({eng::DelayTime::create(pause), eng::CallFunc::create(spawnCloud)})));
}
