// The scenery of the five Greek cities.
#include "common/manager/ui/GameBGAnimationManager.h"
#include "common/manager/ui/SceneryParts.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/scene/Sprite.h"

using eng::Vec2;
using scenery::addPicture;

namespace {

const char* const kCloud = "greece_cloud@2x.png";
const char* const kSun = "greece/greece_sun@2x.png";
const char* const kMoon = "greece/greece_moon@2x.png";
// Santorini's folder holds this picture, but Colossus sails it too, so moving or dropping the file
// affects both cities.
const char* const kBoat = "greece/santorini/santorini_boat@2x.png";

// The Greek landscapes sit on their lower-left corner, 50 units up.
void addGreekLandscape(eng::Node* layer, const char* file, int z) {
    scenery::addLandscape(layer, file, Vec2(0, 0), Vec2(0, 50), z);
}

void addWave(eng::Node* layer, float scale, const Vec2& position, float bobDistance) {
    addPicture(layer, "greece/greece_wave@2x.png", position, -2, scale)
        ->runAction(scenery::bob(bobDistance));
}

// A cloud that appears and fades away again, once.
void addPassingCloud(eng::Node* layer, float scale, const Vec2& position, float firstWait,
                     float middleWait) {
    // The sprite is never taken off the layer; after the last fade it stays there with zero
    // opacity.
    eng::Sprite* cloud = addPicture(layer, kCloud, position, -3, scale);
    cloud->setOpacity(0);
    // The zero opacity set above keeps the cloud unseen during the first wait. Waits of 0.5 and
    // 0.2 s, for example, make the whole pass last 0.5 + 2 + 0.2 + 2 = 4.7 s.
    cloud->runAction(
        eng::Sequence::create({eng::DelayTime::create(firstWait), eng::FadeIn::create(2.0f),
                               eng::DelayTime::create(middleWait), eng::FadeOut::create(2.0f)}));
}

}  // namespace

void GameBGAnimationManager::showAnimationForAthens() {
    const eng::Size window = scenery::windowSize();
    addGreekLandscape(layer_, "greece/athens/acropolis@2x.png", -2);

    const std::string treesSheet = "greece/athens/athens_trees@2x.plist";
    // The sheet has to be in the frame cache before the animation is put together, because the
    // frames are looked up there by name.
    scenery::addSheets({treesSheet});
    // 55 frames at 1/22 s each last 2.5 s, so the trees stop together with the sun and the cloud
    // below.
    eng::Animation* trees = scenery::frameAnimation("acropolis_trees_%d@2x.png", 55, 1.0f / 22);
    scenery::addAnimationSprite(layer_, Vec2(0, 0), Vec2(175, 50), -3)
        ->runAction(eng::Animate::create(trees));
    // This must stay below the building of the animation, which by now holds the frames it plays.
    scenery::removeSheets({treesSheet});
    scenery::removeUnusedFrames();

    // The sun climbs from y -20 to 300, the height of the cloud, which stops 50 units to its left
    // at the same moment.
    addPicture(layer_, kSun, Vec2(window.width / 2 + 250, -20), -3)
        ->runAction(eng::MoveBy::create(2.5f, Vec2(0, 320)));
    addPicture(layer_, kCloud, Vec2(150, 300), -3)
        ->runAction(eng::MoveTo::create(2.5f, Vec2(window.width / 2 + 200, 300)));
}

void GameBGAnimationManager::showAnimationForThessaloniki() {
    // The moon, the cloud's goal and three of the waves are placed from this x, so they keep their
    // distances when the window width changes.
    const float moonX = scenery::windowSize().width / 2 + 150;
    addGreekLandscape(layer_, "greece/thessaloniki/thessaloniki@2x.png", -2);
    addPicture(layer_, kMoon, Vec2(moonX, 150), -3)
        ->runAction(eng::MoveBy::create(2.0f, Vec2(0, 150)));
    // Both moves take 2 s: the moon rises from 150 to 300 just as the cloud arrives at y 300, 60
    // units to its right.
    addPicture(layer_, kCloud, Vec2(150, 280), -3)
        ->runAction(eng::MoveTo::create(2.0f, Vec2(moonX + 60, 300)));
    addWave(layer_, 0.5f, Vec2(moonX - 20, 125), 10);
    addWave(layer_, 0.4f, Vec2(moonX + 190, 100), 15);
    addWave(layer_, 0.25f, Vec2(moonX + 240, 70), 15);
    addWave(layer_, 0.25f, Vec2(100, 135), 5);
}

void GameBGAnimationManager::showAnimationForThebes() {
    addGreekLandscape(layer_, "greece/thebes/thebes@2x.png", -2);

    scenery::addSheets({"greece/thebes/horse/thebes_horse_0@2x.plist",
                        "greece/thebes/horse/thebes_horse_1@2x.plist"});
    // 66 frames at 6/61 s run for about 6.5 s; with the 120 s rest the horse moves again roughly
    // every 126.5 s.
    eng::Animation* horse = scenery::frameAnimation("thebes_horse_%d@2x.png", 66, 6.0f / 61);
    scenery::addAnimationSprite(layer_, Vec2(0, 0), Vec2(200, 80), -2)
        ->runAction(scenery::forever(
            eng::Sequence::create({eng::Animate::create(horse), eng::DelayTime::create(120.0f)})));

    addPicture(layer_, kMoon, Vec2(290, 150), -3)
        ->runAction(eng::MoveBy::create(2.5f, Vec2(0, 250)));
    // With their different waits the three clouds are gone after 4.0, 4.7 and 4.4 s.
    addPassingCloud(layer_, 0.3f, Vec2(360, 380), 0.0f, 0.0f);
    addPassingCloud(layer_, 0.4f, Vec2(580, 290), 0.5f, 0.2f);
    addPassingCloud(layer_, 0.25f, Vec2(770, 385), 0.3f, 0.1f);
    scenery::removeUnusedFrames();
}

void GameBGAnimationManager::showAnimationForColossus() {
    const eng::Size window = scenery::windowSize();
    addGreekLandscape(layer_, "greece/colossus/colossus@2x.png", -3);

    eng::Sprite* boat = addPicture(layer_, kBoat, Vec2(window.width, 145), -2);
    // The trip and the rocking run side by side on one sprite without clashing: one changes only
    // its position, the other only its rotation.
    boat->runAction(eng::MoveTo::create(3.0f, Vec2(window.width / 2 + 130, 145)));
    // The tilt goes 2.5, 0, -2.5 and back to 0 degrees in 4 s. The four turns must add up to zero,
    // or the boat would lean further with each round.
    boat->runAction(scenery::forever(eng::Sequence::create(
        {eng::RotateBy::create(1.0f, 2.5f), eng::RotateBy::create(1.0f, -2.5f),
         eng::RotateBy::create(1.0f, -2.5f), eng::RotateBy::create(1.0f, 2.5f)})));

    // Moon and cloud close in on each other for 1.5 s and stop 50 units apart, at x 400 and 450.
    addPicture(layer_, kMoon, Vec2(150, 300), -3)
        ->runAction(eng::MoveTo::create(1.5f, Vec2(400, 300)));
    addPicture(layer_, kCloud, Vec2(600, 300), -2)
        ->runAction(eng::MoveTo::create(1.5f, Vec2(450, 300)));
    addWave(layer_, 0.25f, Vec2(90, 100), 5);
    addWave(layer_, 0.25f, Vec2(220, 105), 2);
    addWave(layer_, 0.25f, Vec2(500, 95), 10);
    addWave(layer_, 0.25f, Vec2(720, 110), -5);
}

void GameBGAnimationManager::showAnimationForSantorini() {
    const eng::Size window = scenery::windowSize();
    addGreekLandscape(layer_, "greece/santorini/santorini@2x.png", -2);

    eng::Sprite* boat = addPicture(layer_, kBoat, Vec2(window.width, 100), -1);
    // With the lower-right corner as anchor, the x values are those of the boat's right edge: it
    // starts at the window's right edge and stops 200 units right of the middle.
    boat->setAnchorPoint(Vec2(1, 0));
    boat->runAction(eng::MoveTo::create(3.0f, Vec2(window.width / 2 + 200, 100)));

    // The cloud begins to fade at 1.5 s, just when the sun behind it reaches y 300, 30 units to
    // its left.
    addPicture(layer_, kCloud, Vec2(270, 300), -2, 0.3f)
        ->runAction(
            eng::Sequence::create({eng::DelayTime::create(1.5f), eng::FadeOut::create(1.5f)}));
    addPicture(layer_, kSun, Vec2(240, 50), -3)->runAction(eng::MoveBy::create(1.5f, Vec2(0, 250)));
    addWave(layer_, 0.5f, Vec2(800, 70), 10);
    addWave(layer_, 0.3f, Vec2(860, 130), 20);
    addWave(layer_, 0.4f, Vec2(80, 120), 20);
}
