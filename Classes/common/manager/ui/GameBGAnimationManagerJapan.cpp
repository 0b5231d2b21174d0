// The scenery of the five Japanese cities: a sun or moon rising, sometimes a cloud.
#include "common/manager/ui/GameBGAnimationManager.h"
#include "common/manager/ui/SceneryParts.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "engine/scene/Sprite.h"

using eng::Vec2;
using scenery::addPicture;

namespace {

// Four of the five cities raise this sun; Kamakura raises the Greek moon instead.
const char* const kSun = "japan/japan_sun@2x.png";
const char* const kCloud = "japan/japan_cloud@2x.png";

// The Japanese landscapes stand on their bottom edge, centred, `height` units up.
void addJapaneseLandscape(eng::Node* layer, const char* file, float height = 50) {
    // At z -2 the landscape covers the sun or moon at -3, which therefore comes up from behind it.
    scenery::addLandscape(layer, file, Vec2(0.5f, 0), Vec2(scenery::windowSize().width / 2, height),
                          -2);
}

// The rise is relative, so the final height is the start plus `rise`; the picture moves once and
// then stays there.
void addRising(eng::Node* layer, const char* file, const Vec2& position, float rise,
               float duration) {
    addPicture(layer, file, position, -3)->runAction(eng::MoveBy::create(duration, Vec2(0, rise)));
}

}  // namespace

void GameBGAnimationManager::showAnimationForTokyo() {
    const float middle = scenery::windowSize().width / 2;
    addJapaneseLandscape(layer_, "japan/tokyo/tokyo@2x.png");
    // The sun starts at y 0 and stops at 170, in the middle of the window.
    addRising(layer_, kSun, Vec2(middle, 0), 170, 2.0f);
}

void GameBGAnimationManager::showAnimationForKamakura() {
    const float middle = scenery::windowSize().width / 2;
    addJapaneseLandscape(layer_, "japan/kamakura/kamakura@2x.png");
    // The picture comes from the Greek folder, so a change to that file shows here as well. The
    // moon rises from y 80 to 290.
    addRising(layer_, "greece/greece_moon@2x.png", Vec2(middle - 102, 80), 210, 2.0f);
    // The fade starts after 0.5 s and ends at 2 s together with the move, so the cloud vanishes
    // just as it gets to its goal, having covered 350 units.
    addPicture(layer_, kCloud, Vec2(middle - 200, 270), -3)
        ->runAction(eng::Spawn::create(
            {eng::MoveTo::create(2.0f, Vec2(middle + 150, 270)),
             eng::Sequence::create({eng::DelayTime::create(0.5f), eng::FadeOut::create(1.5f)})}));
}

void GameBGAnimationManager::showAnimationForKyoto() {
    const float middle = scenery::windowSize().width / 2;
    addJapaneseLandscape(layer_, "japan/kyoto/kyoto@2x.png");
    // The sun stops at y 290, the cloud's height. The cloud crosses the sun's x and stops 50 units
    // to its right.
    addRising(layer_, kSun, Vec2(middle - 100, 80), 210, 2.0f);
    addPicture(layer_, kCloud, Vec2(middle - 250, 290), -3)
        ->runAction(eng::MoveTo::create(2.0f, Vec2(middle - 50, 290)));
}

void GameBGAnimationManager::showAnimationForHiroshima() {
    const float middle = scenery::windowSize().width / 2;
    // This landscape stands at 70 instead of the default 50. The sun ends at y 270, level with the
    // cloud, which stops 30 units to its left.
    addJapaneseLandscape(layer_, "japan/hiroshima/hiroshima@2x.png", 70);
    addRising(layer_, kSun, Vec2(middle, 170), 100, 2.0f);
    addPicture(layer_, kCloud, Vec2(middle - 200, 270), -3)
        ->runAction(eng::MoveTo::create(2.0f, Vec2(middle - 30, 270)));
}

void GameBGAnimationManager::showAnimationForFuji() {
    const float middle = scenery::windowSize().width / 2;
    addJapaneseLandscape(layer_, "japan/fuji/fuji@2x.png");
    // The sun rises from y 50 to 270 in 1.5 s, half a second quicker than in the other cities.
    addRising(layer_, kSun, Vec2(middle - 70, 50), 220, 1.5f);
}
