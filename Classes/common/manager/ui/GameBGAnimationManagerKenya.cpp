// The scenery of the five Kenyan cities.
#include "common/manager/ui/GameBGAnimationManager.h"
#include "common/manager/ui/SceneryParts.h"
#include "common/utils/CommonUtils.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Bezier.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/scene/Sprite.h"
#include "view/ScreenElements.h"

using eng::Vec2;
using scenery::addPicture;

namespace {

// The sheet files count from 0, so four sheets are nairobi_leaves_0 to nairobi_leaves_3.
const int kNairobiLeafSheets = 4;

// The Kenyan landscapes stand on their bottom edge, 50 units up, centred at `x`.
void addKenyanLandscape(eng::Node* layer, const char* file, int z, float x) {
    // The anchor at the middle of the bottom edge is what makes `x` the centre and 50 the height
    // of the foot, whatever the picture's size.
    scenery::addLandscape(layer, file, Vec2(0.5f, 0), Vec2(x, 50), z);
}

void addKenyanLandscape(eng::Node* layer, const char* file, int z) {
    addKenyanLandscape(layer, file, z, scenery::windowSize().width / 2);
}

// A bush that sprouts and fades, once.
void addBush(eng::Node* layer, const Vec2& position, float rotation, int z) {
    // Growing and fading share one second: for the first half the bush only grows, then it goes on
    // growing to scale 0.5 while it fades. The sprite stays on the layer afterwards, faded out.
    eng::Sprite* bush =
        addPicture(layer, "kenya/gede_ruins/gede_ruines_bush@2x.png", position, z, 0.05f);
    // With the anchor at its foot the bush grows upward from `position` and tilts around that
    // point, instead of swelling from its middle.
    bush->setAnchorPoint(Vec2(0.5f, 0));
    bush->setRotation(rotation);
    bush->runAction(eng::Spawn::create(
        {eng::ScaleTo::create(1.0f, 0.5f),
         eng::Sequence::create({eng::DelayTime::create(0.5f), eng::FadeOut::create(0.5f)})}));
}

// A cloud that, forever, starts at `start` and drifts `distance` sideways while fading out.
void addGedeCloud(eng::Node* layer, const char* file, const Vec2& start, float distance) {
    // The empty position does not matter, since the zero-length move puts the cloud at `start` in
    // each round. That move and show() undo the drift and fade of the round before; without them
    // the cloud would wander on unseen. A round takes 2.5 + 45 = 47.5 s.
    addPicture(layer, file, Vec2(), -3)
        ->runAction(scenery::forever(
            eng::Sequence::create({eng::MoveTo::create(0.0f, start), scenery::show(),
                                   eng::Spawn::create({eng::MoveBy::create(2.5f, Vec2(distance, 0)),
                                                       eng::FadeOut::create(2.5f)}),
                                   eng::DelayTime::create(45.0f)})));
}

// An empty sprite playing a flamingo's frames once, added only after its animation starts.
void addFlamingo(eng::Node* layer, const Vec2& position, const char* format, int frames,
                 float delay) {
    eng::Sprite* flamingo = eng::Sprite::create();
    flamingo->setScale(elements::kRetinaScale);
    flamingo->setAnchorPoint(Vec2(0.5f, 0));
    flamingo->setPosition(position);
    flamingo->runAction(eng::Animate::create(scenery::frameAnimation(format, frames, delay)));
    layer->addChild(flamingo, -2);
}

}  // namespace

void GameBGAnimationManager::showAnimationForNairobi() {
    const float middle = scenery::windowSize().width / 2;
    addKenyanLandscape(layer_, "kenya/nairobi/nairobi@2x.png", -2, middle + 75);

    std::vector<std::string> sheets = {
        "kenya/nairobi/giraffe_animation/nairobi_giraffe_0@2x.plist",
        "kenya/nairobi/giraffe_animation/nairobi_giraffe_1@2x.plist"};
    for (int i = 0; i < kNairobiLeafSheets; ++i) {
        sheets.push_back(
            string_format("kenya/nairobi/leaves_animation/nairobi_leaves_%d@2x.plist", i));
    }
    // The sheets have to be in the cache before frameAnimation looks their frames up by name.
    scenery::addSheets(sheets);

    // Two runs of 50 frames at 0.05 s take 2.5 s each, so with the pauses of 0.7 s and 10 s the
    // giraffe repeats every 15.7 s. At z -3 it stands behind the landscape.
    eng::Animation* giraffe = scenery::frameAnimation("nairobi_giraffe_%d@2x.png", 50, 0.05f);
    scenery::addAnimationSprite(layer_, Vec2(0, 0), Vec2(115, 45), -3)
        ->runAction(scenery::forever(
            eng::Sequence::create({eng::Animate::create(giraffe), eng::DelayTime::create(0.7f),
                                   eng::Animate::create(giraffe), eng::DelayTime::create(10.0f)})));
    // 150 frames at 1/30 s play for 5 s, then rest for 25 s. The leaves share the landscape's z
    // and are added after it, so that they fall in front.
    eng::Animation* leaves = scenery::frameAnimation("nairobi_leaves_%d@2x.png", 150, 1.0f / 30);
    scenery::addAnimationSprite(layer_, Vec2(0.5f, 0), Vec2(middle, 45), -2)
        ->runAction(scenery::forever(
            eng::Sequence::create({eng::Animate::create(leaves), eng::DelayTime::create(25.0f)})));

    // This must come after both animations are built; earlier, frameAnimation would no longer find
    // the frames.
    scenery::removeSheets(sheets);
    scenery::removeUnusedFrames();
}

void GameBGAnimationManager::showAnimationForMasaiMara() {
    addKenyanLandscape(layer_, "kenya/masai_mara/masai_mara@2x.png", -2);
    // The end point comes first, then the two control points, all in layer coordinates: the sun
    // climbs from (200, 200) and sets at (850, 0), behind the landscape at z -2.
    const eng::BezierConfig arc = {Vec2(850, 0), Vec2(300, 350), Vec2(850, 350)};
    addPicture(layer_, "kenya/masai_mara/masai_mara_sun@2x.png", Vec2(200, 200), -3)
        ->runAction(eng::BezierTo::create(5.0f, arc));
}

void GameBGAnimationManager::showAnimationForLakeNakuru() {
    // The landscape goes to z -3 here, one lower than in the other Kenyan cities, because the
    // flamingos at z -2 stand in front of it.
    addKenyanLandscape(layer_, "kenya/lake_nakuru/lake_nakuru@2x.png", -3);
    // The loading screen left the flamingo sheets in the cache; without them the birds stay
    // empty.
    addFlamingo(layer_, Vec2(350, 100), "flamingo_1_%d@2x.png", 82, 5.0f / 162);
    // The frame times set how long each bird moves: 82 * 5/162 and 128 * 5/254 both give about 2.5
    // s, while the third bird's 83 * 5/254 ends after about 1.6 s.
    addFlamingo(layer_, Vec2(650, 90), "flamingo_2_%d@2x.png", 128, 5.0f / 254);
    addFlamingo(layer_, Vec2(490, 130), "flamingo_3_%d@2x.png", 83, 5.0f / 254);
}

void GameBGAnimationManager::showAnimationForGedeRuines() {
    addKenyanLandscape(layer_, "kenya/gede_ruins/gede_ruins@2x.png", -2);
    addBush(layer_, Vec2(365, 130), 35.0f, -3);
    addBush(layer_, Vec2(530, 310), 0.0f, -3);
    // This bush is at the landscape's own z and added after it, so it sprouts in front; the two at
    // z -3 come up from behind.
    addBush(layer_, Vec2(620, 45), 0.0f, -2);
    // The clouds part from nearly the same place, one from x 510 to 710, the other from 500 to
    // 300. Equal timing keeps them in step.
    addGedeCloud(layer_, "kenya/gede_ruins/gede_ruines_leftcloud@2x.png", Vec2(510, 285), 200);
    addGedeCloud(layer_, "kenya/gede_ruins/gede_ruines_rightcloud@2x.png", Vec2(500, 250), -200);
}

void GameBGAnimationManager::showAnimationForWatamuMarine() {
    addKenyanLandscape(layer_, "kenya/watamu_marine/watamu_marine@2x.png", -2);

    eng::Sprite* turtle =
        addPicture(layer_, "kenya/watamu_marine/turtle@2x.png", Vec2(-10, 160), -3);
    turtle->setAnchorPoint(Vec2(0, 0));
    // The turtle covers 910 units in 5 s, or 182 a second: it starts to fade near x 463 and is
    // gone near x 609, while the move runs on unseen.
    turtle->runAction(eng::Spawn::create(
        {eng::MoveTo::create(5.0f, Vec2(900, 160)),
         eng::Sequence::create({eng::DelayTime::create(2.6f), eng::FadeOut::create(0.8f)})}));

    // These points are relative to the start of each leap: the fish rises about 127 units and
    // lands 250 further right at the same height, so two leaps take it from x 150 to 650.
    const eng::BezierConfig swim = {Vec2(250, 0), Vec2(110, 170), Vec2(110, 170)};
    addPicture(layer_, "kenya/watamu_marine/watamu_marine_fish@2x.png", Vec2(150, 150), -3)
        ->runAction(eng::Repeat::create(
            eng::Sequence::create({eng::RotateTo::create(0.0f, -45.0f),
                                   eng::Spawn::create({eng::RotateBy::create(2.0f, 90.0f),
                                                       eng::BezierBy::create(2.0f, swim)})}),
            2));
}
