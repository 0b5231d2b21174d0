// The road map's construction: the map pictures, the top bar, the top clouds and the timers.
#include "controller/Scenes/RoadMapLayer.h"

#include <array>

#include "common/manager/ui/SceneryParts.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/DialogElements.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Move.h"
#include "engine/base/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/ui/ScrollView.h"
#include "model/User.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

// Builds the road map: a scroll view with the stacked map pictures and the clouds, under a bar
// that belongs to the layer and so stays put while the map scrolls. The constructor does all the
// building, then keeps two things current: a one-second timer picks the chest's picture, and a
// balance notification rewrites the coin count. Both read a fresh User::currentUser() and ignore
// what they are passed. The first scroll to the top of the map sends the clouds away, once per
// layer.
const char* const kTimerKey = "RoadMapLayer::onTimerUpdate";
const char* const kBalanceNotification = "onBalanceUpdate";
const float kTimerInterval = 1.0f;
const eng::Vec2 kTopLeft(0, 1);
const eng::Rgba kWhite(eng::Rgb::white(), 255);

// Bottom of the map first.
const std::array<const char*, 6> kMapPictures = {
    "quindle_map_bg_6.pvr.ccz", "quindle_map_bg_5.pvr.ccz", "quindle_map_bg_4.pvr.ccz",
    "quindle_map_bg_3.pvr.ccz", "quindle_map_bg_2.pvr.ccz", "quindle_map_bg_1.pvr.ccz"};
// The second picture overlaps the first: it starts at this height of the first, not at its top.
const float kSecondPictureY = 1239;
const int kMapPictureZ = -2;

const eng::Vec2 kMenuOffset(15, -15);  // from the window's top-left corner
const float kPlateOffsetX = 155;       // from the menu button
const eng::Rect kPlateCapInsets(50, 0, 50, 0);
const float kPlateWidth = 280;
const float kCoinsTextSize = 28;
const eng::Vec2 kBuyOffset(85, -1);  // from the plate
const float kBuyTitleSize = 56;
const eng::Vec2 kChestPlateOffset(-50, -50);  // from the window's top-right corner
const float kChestRaise = 10;
const float kEarnDrop = 25;
const float kEarnTextSize = 21;
const char* const kChestOpenPicture = "collect_coins_dialog/chest_open@2x.png";
const char* const kChestClosedPicture = "collect_coins_dialog/chest_closed@2x.png";

const char* const kCoinSheet = "coins_sequence.plist";
const char* const kCoinFrameFormat = "coins_sequence_%d@2x.png";
const int kCoinFrameCount = 90;
const float kCoinFrameDelay = 0.027777778f;  // one turn in 2.5 s
const eng::Vec2 kCoinOffset(-65, -3);        // from the plate
const float kCoinsTextOffsetX = 30;          // from the coin

const char* const kCloudSheet = "login_clouds@2x.plist";
const char* const kCloudFrameFormat = "clouds_%d@2x.png";
const int kCloudKinds = 6;
const float kCloudScale = 0.6f;
// x from the window's middle, y in map units.
// clang-format off
const std::array<eng::Vec2, RoadMapLayer::kTopCloudCount> kCloudPlaces = {{
    {-70, 2976}, {-180, 2956}, {-140, 3016}, {200, 3066}, {140, 3016}, {20, 3006},
    {140, 2906}, {-80, 3056}, {-90, 2906}, {70, 3046}, {100, 2946}, {270, 2986},
}};
// clang-format on
const float kShortestWobble = 1.5f;
const float kLongestWobble = 3.0f;
const unsigned kWobbles = 2;
const float kCloudExit = 1000;
const float kCloudExitSeconds = 2.0f;

}  // namespace

RoadMapLayer* RoadMapLayer::create() {
    return eng::createAutoreleased<RoadMapLayer>();
}

// The order matters: addMap() makes the scroll view that addTopBar() fills with clouds, and the
// listeners need the scroll view and the buttons.
RoadMapLayer::RoadMapLayer() {
    addMap();
    addTopBar();
    addTouchEventListeners();
    // Sets the chest's picture at once; the scheduled call would leave the open chest from
    // addTopBar() showing for the first second.
    onTimerUpdate(0);
    schedule([this](float elapsed) { onTimerUpdate(elapsed); }, kTimerInterval, kTimerKey);
    eng::NotificationCenter::instance().addObserver(
        this, kBalanceNotification, [this](eng::Object* sender) { onBalanceUpdate(sender); });
    addFirstRunOverlay();
}

// Covers the coin sheet and both chest pictures, since the user's state decides only later which
// of the two is shown.
void RoadMapLayer::prefetchArt() {
    eng::SpriteFrameCache::instance().prefetchSheet(kCoinSheet);
    for (const char* picture : {kChestOpenPicture, kChestClosedPicture})
        eng::TextureCache::instance().prefetchImage(picture);
}

RoadMapLayer::~RoadMapLayer() {
    // The observer's callback holds a bare `this`, so a balance notification sent after the layer
    // is gone must not find it.
    eng::NotificationCenter::instance().removeAllObservers(this);
    eng::TextureCache::instance().removeUnusedTextures();
    eng::SpriteFrameCache::instance().removeSpriteFrames();
}

void RoadMapLayer::addMap() {
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    scrollView = eng::ui::ScrollView::create();
    scrollView->setContentSize(visible);
    scrollView->setInnerContainerSize(eng::Size(visible.width, kMapHeight));
    scrollView->setTouchEnabled(true);
    scrollView->setPosition(0, 0);

    const float width = scenery::windowSize().width;
    float stackedHeight = 0;
    float bottomScale = 1;
    for (std::size_t i = 0; i < kMapPictures.size(); ++i) {
        eng::Sprite* picture = elements::makeSprite(kMapPictures[i], 1, eng::Vec2());
        const float ownWidth = picture->getContentSize().width;
        // Fits each picture to the window's width: one 2048 wide in a window of 1024 gets scale
        // 0.5. A picture without width keeps scale 1, which avoids a division by zero.
        const float scale = ownWidth > 0 ? width / ownWidth : 1;
        picture->setAnchorPoint(eng::Vec2(0, 0));
        picture->setScale(scale);
        if (i == 0)
            bottomScale = scale;
        // kSecondPictureY is measured in the first picture's own units, hence the first picture's
        // scale: at 0.5 the second picture starts at 619.5.
        picture->setPosition(0, i == 1 ? kSecondPictureY * bottomScale : stackedHeight);
        stackedHeight += picture->getContentSize().height * scale;
        // The negative z keeps the map below the clouds, which go into the same scroll view at z
        // 0.
        scrollView->addChild(picture, kMapPictureZ);
    }
    addChild(scrollView, 0);
}

// Places the bar from the menu button outwards. With the menu button at x 15, the plate is centred
// on x 170 and, 280 wide at scale 0.5, covers 100 to 240; Buy follows at 255, and the coin at 105
// with its count at 135. The chest's parts hang from the window's top-right corner instead.
void RoadMapLayer::addTopBar() {
    const eng::Size window = scenery::windowSize();
    menuButton = elements::makeButton("menu_btn_normal@2x.png", "menu_btn_selected@2x.png",
                                      elements::kRetinaScale, kTopLeft,
                                      eng::Vec2(0, window.height) + kMenuOffset);

    eng::NineSliceSprite* plate = eng::NineSliceSprite::create("menu_bg@2x.png", kPlateCapInsets);
    plate->setAnchorPoint(eng::Vec2(0.5f, 1));
    plate->setScale(elements::kRetinaScale);
    plate->setContentSize(eng::Size(kPlateWidth, menuButton->getContentSize().height));
    plate->setPosition(menuButton->getPositionX() + kPlateOffsetX, menuButton->getPositionY());

    coinsLabel = elements::makeLabel("", elements::kMediumFont, kCoinsTextSize,
                                     eng::TextHAlignment::Right, kTopLeft, eng::Vec2(), kWhite);
    // Filled in directly, because onBalanceUpdate() runs only when a notification comes.
    coinsLabel->setString(int_to_string(User::currentUser()->getBalance()));

    buyButton =
        elements::makeTitledButton("buy_btn@2x.png", "buy_btn@2x.png", elements::kRetinaScale,
                                   "Buy", elements::kMediumFont, kBuyTitleSize, 0);
    buyButton->setTitleColor(eng::Rgb::white());
    buyButton->setAnchorPoint(kTopLeft);
    buyButton->setPosition(plate->getPosition() + kBuyOffset);

    eng::Sprite* chestPlate =
        elements::makeSprite("collect_coins_dialog/chest_bg@2x.png", elements::kRetinaScale,
                             eng::Vec2(window.width, window.height) + kChestPlateOffset);
    const eng::Vec2 chestAt = chestPlate->getPosition();
    chestButton =
        elements::makeButton(kChestOpenPicture, kChestOpenPicture, elements::kRetinaScale,
                             eng::Vec2(0.5f, 0.5f), eng::Vec2(chestAt.x, chestAt.y + kChestRaise));
    earnLabel = elements::makeLabel("Earn", elements::kMediumFont, kEarnTextSize,
                                    eng::TextHAlignment::Left, eng::Vec2(0.5f, 0.5f),
                                    eng::Vec2(chestAt.x, chestAt.y - kEarnDrop), kWhite);

    // Also places coinsLabel, which therefore has to exist before this call.
    eng::Sprite* coin = makeSpinningCoin(plate);
    addTopClouds();

    addChild(menuButton, 0);
    addChild(plate, 0);
    addChild(coinsLabel, 0);
    addChild(buyButton, 0);
    addChild(coin, 0);
    addChild(chestPlate, 0);
    addChild(chestButton, 0);
    addChild(earnLabel, 0);
}

eng::Sprite* RoadMapLayer::makeSpinningCoin(const eng::Node* plate) {
    // The sheet has to be loaded before frameAnimation() asks for its frames by name.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kCoinSheet);
    eng::Sprite* coin = eng::Sprite::create();
    coin->setAnchorPoint(kTopLeft);
    coin->setScale(elements::kRetinaScale);
    coin->setPosition(plate->getPosition() + kCoinOffset);
    coin->runAction(scenery::forever(eng::Animate::create(
        scenery::frameAnimation(kCoinFrameFormat, kCoinFrameCount, kCoinFrameDelay))));
    coinsLabel->setPosition(coin->getPositionX() + kCoinsTextOffsetX, plate->getPositionY());
    return coin;
}

void RoadMapLayer::addTopClouds() {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kCloudSheet);
    const float middle = scenery::windowSize().width / 2;
    for (const eng::Vec2& place : kCloudPlaces) {
        eng::Sprite* cloud = createCloudForTopAnimation();
        cloud->setPosition(middle + place.x, place.y);
        scrollView->addChild(cloud, 0);
        // The index in topClouds later decides to which side a cloud leaves, so the order of
        // kCloudPlaces matters.
        topClouds.pushBack(cloud);
    }
}

eng::Sprite* RoadMapLayer::createCloudForTopAnimation() {
    // Each cloud draws its own kind from 1 to 6, so kinds may repeat and the sky differs from one
    // layer to the next.
    const int kind = eng::random::uniformInt(1, kCloudKinds);
    eng::Sprite* cloud = elements::frameSpriteOrStandIn(string_format(kCloudFrameFormat, kind));
    cloud->setScale(kCloudScale);
    return cloud;
}

// A small closed loop, relative to the cloud's place. It ends at (0, 0), so repeating it does not
// shift the cloud. With s = 1 the curve is at (7.5, 7.5) halfway, three eighths of the sum of the
// control points (-10, 30) and (30, -10); s = -1 mirrors it to (-7.5, -7.5).
eng::BezierConfig RoadMapLayer::createBezierForCloud() {
    const float s = eng::random::uniformInt(0, 1) == 1 ? -1.0f : 1.0f;
    eng::BezierConfig wobble;
    wobble.controlPoint1 = eng::Vec2(-10 * s, 30 * s);
    wobble.controlPoint2 = eng::Vec2(30 * s, -10 * s);
    wobble.endPosition = eng::Vec2(0, 0);
    return wobble;
}

void RoadMapLayer::addTouchEventListeners() {
    scrollView->addEventListener([this](eng::Object*, eng::ui::ScrollView::EventType type) {
        if (type != eng::ui::ScrollView::EventType::ScrolledToTop || !cloudsPending)
            return;
        // Cleared before the actions start, so further scrolls to the top return early and do not
        // start a second departure on top of the first.
        cloudsPending = false;
        for (std::size_t i = 0; i < topClouds.size(); ++i) {
            // A separate duration for each cloud keeps them out of step. A draw of 0.5 gives 2.25
            // s a loop, so 4.5 s for the two loops and 6.5 s with the exit.
            const float seconds =
                kShortestWobble + eng::random::uniform01() * (kLongestWobble - kShortestWobble);
            // Odd indices leave to the right and even ones to the left. The clouds stay children
            // of the scroll view afterwards, 1000 units to the side.
            const float exit = i % 2 == 1 ? kCloudExit : -kCloudExit;
            // The curve is drawn once per cloud, so both repeats follow the same loop.
            topClouds.at(i)->runAction(eng::Sequence::create(
                {eng::Repeat::create(eng::BezierBy::create(seconds, createBezierForCloud()),
                                     kWobbles),
                 eng::MoveBy::create(kCloudExitSeconds, eng::Vec2(exit, 0))}));
        }
    });
    dialogs::onTouchEnded(menuButton, [this] { openMainMenu(); });
    dialogs::onTouchEnded(buyButton, [this] { openShop(); });
    dialogs::onTouchEnded(chestButton, [this] { openEarnCoins(); });
}

void RoadMapLayer::onTimerUpdate(float /*elapsed*/) {
    const char* picture = User::currentUser()->canPick() ? kChestOpenPicture : kChestClosedPicture;
    // The same picture serves as normal and selected, so pressing the chest does not change how it
    // looks.
    chestButton->loadTextures(picture, picture);
}

void RoadMapLayer::onBalanceUpdate(eng::Object* /*sender*/) {
    // The balance is read again and not adjusted by an amount, so repeated notifications do no
    // harm.
    coinsLabel->setString(int_to_string(User::currentUser()->getBalance()));
}
