// The scenery of the five British cities.
#include <cstdlib>

#include "common/manager/ui/GameBGAnimationManager.h"
#include "common/manager/ui/SceneryParts.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Bezier.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

using eng::Vec2;
using scenery::addPicture;

namespace {

const std::string kUkCloudSheet = "uk/cloud/uk_cloud@2x.plist";

// Manchester's, Edinburgh's and North Angle's landscapes stand on their bottom edge, centred, 50
// units up.
void addUkLandscape(eng::Node* layer, const char* file) {
    // London and Liverpool do not come through here: they place their landscapes themselves, at z
    // -2.
    scenery::addLandscape(layer, file, Vec2(0.5f, 0), Vec2(scenery::windowSize().width / 2, 50),
                          -3);
}

// Edinburgh and North Angle: two clouds that form now and then from the shared cloud sheet.
// The first plays at once and again every `firstPause` s; the second starts 1.5 s later and
// pauses 40 s. The sheet's frames leave the cache once the animations hold them.
void addUkClouds(eng::Node* layer, const Vec2& first, float firstPause, const Vec2& second) {
    scenery::addSheets({kUkCloudSheet});
    // 69 frames at 1/46 s take 1.5 s, the same as the second cloud's opening wait, so that cloud
    // begins to form as the first one finishes.
    eng::Animation* forming = scenery::frameAnimation("uk_cloud_%d@2x.png", 69, 1.0f / 46);
    // The pause follows the animation, so a full round is 1.5 s longer than `firstPause`: 56.5 s
    // for a pause of 55.
    scenery::addAnimationSprite(layer, Vec2(0.5f, 0.5f), first, -3)
        ->runAction(scenery::forever(
            eng::Sequence::create({scenery::show(), eng::Animate::create(forming), scenery::hide(),
                                   eng::DelayTime::create(firstPause)})));
    // The opening wait lies inside the loop and is repeated: 1.5 + 1.5 + 40 = 43 s a round. As the
    // two rounds differ in length, the clouds do not keep their first spacing.
    scenery::addAnimationSprite(layer, Vec2(0.5f, 0.5f), second, -3)
        ->runAction(scenery::forever(eng::Sequence::create(
            {eng::DelayTime::create(1.5f), scenery::show(), eng::Animate::create(forming),
             scenery::hide(), eng::DelayTime::create(40.0f)})));
    scenery::removeSheets({kUkCloudSheet});
}

// A note that blinks out and back, forever, from a start of its own.
eng::Sprite* blinkingNote(const char* file, const Vec2& position) {
    // The note is returned without being added to a layer; the caller does that.
    eng::Sprite* note = scenery::picture(file, position);
    // The wait is drawn once and is part of every round, so it sets the note's rhythm as well as
    // its start: a draw of 0.5 gives a round of 1.5 s.
    note->runAction(scenery::forever(eng::Sequence::create(
        {eng::DelayTime::create(eng::random::uniform01()), eng::FadeOut::create(0.4f),
         eng::DelayTime::create(0.2f), eng::FadeIn::create(0.4f)})));
    return note;
}

// Each tap turns by `angle` and straight back, so the stick leaves the 2.4 s of tapping at the
// rotation it came with. Every call builds a new action, which lets drumstick() use two in one
// sequence.
eng::FiniteTimeAction* sixTaps(float angle) {
    return eng::Repeat::create(eng::Sequence::create({eng::RotateBy::create(0.2f, angle),
                                                      eng::RotateBy::create(0.2f, -angle)}),
                               6);
}

// A drumstick that taps, spins off along a curve, taps again and spins back, once.
eng::Sprite* drumstick(const Vec2& position, float rotation, float tapAngle) {
    eng::Sprite* stick = scenery::picture("uk/liverpool/liverpool_stick@2x.png", position);
    // The stick turns around a point near one end, a fifth of the way along, rather than around
    // its middle.
    stick->setAnchorPoint(Vec2(0.2f, 0.5f));
    stick->setRotation(rotation);
    const eng::BezierConfig curve = {Vec2(190, 10), Vec2(100, 100), Vec2(100, 100)};
    // Both parts are relative, so the reversed action at the end of the sequence cancels them and
    // brings the stick back to its starting place and rotation.
    eng::Spawn* spin = eng::Spawn::create(
        {eng::RotateBy::create(1.5f, 360.0f), eng::BezierBy::create(1.5f, curve)});
    // The parts add up to 2.4 + 1.5 + 2.4 + 3 + 1.5 = 10.8 s. The cast is there because the list
    // takes finite-time actions.
    stick->runAction(eng::Sequence::create(
        {sixTaps(tapAngle), spin, sixTaps(tapAngle), eng::DelayTime::create(3.0f),
         dynamic_cast<eng::FiniteTimeAction*>(spin->reverse())}));
    return stick;
}

// A cloud that drifts `distance` sideways while fading out, once.
void addDriftingCloud(eng::Node* layer, const Vec2& position, float distance) {
    // The fade is done 0.3 s before the drift, so the cloud stops unseen; its sprite stays on the
    // layer.
    addPicture(layer, "uk/manchester/manchester_cloud@2x.png", position, -3)
        ->runAction(eng::Spawn::create(
            {eng::MoveBy::create(3.0f, Vec2(distance, 0)), eng::FadeOut::create(2.7f)}));
}

}  // namespace

void GameBGAnimationManager::showAnimationForLondon() {
    const eng::Size window = scenery::windowSize();
    scenery::addLandscape(layer_, "uk/london/tower_bridge@2x.png", Vec2(0, 0), Vec2(0, 50), -2);
    eng::Sprite* bus = addPicture(layer_, "uk/london/red_bus@2x.png", Vec2(window.width, 102), -3);
    // The anchor makes x the bus's right edge. It starts at the window's right edge and ends at
    // -100, so the whole bus has left on the left side, however wide it is. At z -3 it passes
    // behind the bridge.
    bus->setAnchorPoint(Vec2(1, 0));
    bus->runAction(eng::MoveTo::create(5.0f, Vec2(-100, 102)));
}

void GameBGAnimationManager::showAnimationForLiverpool() {
    const float middle = scenery::windowSize().width / 2;
    scenery::addLandscape(layer_, "uk/liverpool/liverpool@2x.png", Vec2(0.5f, 0),
                          Vec2(middle - 10, 55), -2);
    // A braced list is evaluated in order, so the notes take their random waits in the order
    // written here. The helpers only create the sprites; the loop below adds them behind the
    // landscape.
    eng::Sprite* const players[] = {
        blinkingNote("uk/liverpool/note_1@2x.png", Vec2(middle + 150, 230)),
        blinkingNote("uk/liverpool/note_2@2x.png", Vec2(middle + 60, 320)),
        blinkingNote("uk/liverpool/note_2@2x.png", Vec2(middle - 20, 270)),
        blinkingNote("uk/liverpool/note_1@2x.png", Vec2(middle - 100, 345)),
        drumstick(Vec2(300, 295), 50.0f, -30.0f),
        drumstick(Vec2(420, 295), -230.0f, 30.0f),
    };
    for (eng::Sprite* player : players) {
        layer_->addChild(player, -3);
    }
}

void GameBGAnimationManager::showAnimationForManchester() {
    const eng::Size window = scenery::windowSize();
    addUkLandscape(layer_, "uk/manchester/manchester@2x.png");
    // 30 degrees a second make one full turn in 12 s. The turn is relative, so repeating it
    // carries the wheel on without a jump.
    addPicture(layer_, "uk/manchester/manchester_wheel@2x.png", Vec2(window.width / 2 - 5, 165), -2)
        ->runAction(scenery::forever(eng::RotateBy::create(1.0f, 30.0f)));
    addPicture(layer_, "uk/manchester/manchester_cloud@2x.png",
               Vec2(window.width / 2 + 120, window.height / 2), -3)
        ->setOpacity(70);

    // Separate statements fix the order of the draws: x first, then y.
    const int leftX = 100 - 10 * (std::rand() % 5);
    // x falls on 60 to 100 and y on 300 to 390, both in steps of 10. A remainder of 3 for x gives
    // 70, and the cloud drifts on to 370.
    const int leftY = 300 + 10 * (std::rand() % 10);
    addDriftingCloud(layer_, Vec2(leftX, leftY), 300);
    const int rightX = 900 - 10 * (std::rand() % 5);
    // This cloud starts at x 860 to 900 and y 270 to 360, and its negative distance sends it left,
    // towards the first one.
    const int rightY = 270 + 10 * (std::rand() % 10);
    addDriftingCloud(layer_, Vec2(rightX, rightY), -300);
}

void GameBGAnimationManager::showAnimationForEdinburgh() {
    addUkLandscape(layer_, "uk/edinburgh/edinburgh@2x.png");
    // The first cloud comes round every 56.5 s, the second every 43 s.
    addUkClouds(layer_, Vec2(300, 220), 55.0f, Vec2(600, 290));
}

void GameBGAnimationManager::showAnimationForNorthAngle() {
    addUkLandscape(layer_, "uk/north_angle/north_angle@2x.png");

    const std::vector<std::string> sheets = {
        "uk/north_angle/animation/north_angle_animation_0@2x.plist",
        "uk/north_angle/animation/north_angle_animation_1@2x.plist"};
    scenery::addSheets(sheets);
    // 22 frames at 2/55 s play for 0.8 s and are followed by a two-minute rest.
    eng::Animation* scene =
        scenery::frameAnimation("north_angle_animation_%d@2x.png", 22, 2.0f / 55);
    scenery::addAnimationSprite(layer_, Vec2(0, 0), Vec2(150, 70), -3)
        ->runAction(scenery::forever(
            eng::Sequence::create({eng::Animate::create(scene), eng::DelayTime::create(120.0f)})));
    // The scene's own sheets can go here, before the clouds are made, because addUkClouds loads
    // and removes its sheet by itself.
    scenery::removeSheets(sheets);
    scenery::removeUnusedFrames();

    // With a pause of 25 s the first cloud returns every 26.5 s, more than twice as often as in
    // Edinburgh.
    addUkClouds(layer_, Vec2(260, 330), 25.0f, Vec2(630, 210));
}
