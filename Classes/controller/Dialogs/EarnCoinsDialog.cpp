// The earn-coins dialog: layout, the refresh of its offers, the video, shop and chest handlers.
#include "controller/Dialogs/EarnCoinsDialog.h"

#include <string>

#include "common/manager/core/EconomyManager.h"
#include "common/manager/core/SoundManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Dialogs/InAppDialog.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "model/User.h"
#include "vexa/admob/AdMobManager.h"
#include "vexa/appsflyer/AppsFlyerManager.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

using eng::Vec2;

const char* const kTimerKey = "EarnCoinsDialog::onTimerUpdate";
const float kTimerInterval = 1.0f;
const char* const kWatchVideoPicture = "collect_coins_dialog/watch_video@2x.png";
const char* const kWatchDisabledPicture = "collect_coins_dialog/watch_disabled@2x.png";
const char* const kChestOpenPicture = "collect_coins_dialog/chest_btn_open@2x.png";
const char* const kChestClosedPicture = "collect_coins_dialog/chest_btn_closed@2x.png";
const char* const kCoinPicture = "final_coins_icon@2x.png";
const char* const kCoinSound = "collect_coins.mp4";
const float kCoinIconScale = 0.33f;
const float kTextSize = 26;

const Vec2 kVideoPosition(-140, 0);
const Vec2 kBuyPosition(0, 0);
const Vec2 kChestPosition(140, 0);
// Lower left corners of the three frames. With frames of 130 units each centre is 65 further on:
// -205 gives -140, -65 gives 0 and 75 gives 140, which are the x of the three offers. The offers,
// the frame size and these corners must change together.
const Vec2 kOfferFrameCorners[] = {Vec2(-205, -65), Vec2(-65, -65), Vec2(75, -65)};
const Vec2 kCoinIconOffset(10, -95);   // from the frame's corner x and the button's y
const Vec2 kAmountFromIcon(45, 0);     // an amount beside its coin icon
const Vec2 kTimerFromChest(0, 40);     // the countdown over the chest
const Vec2 kFlyUpFromVideo(-90, 110);  // where the "+coins" label starts
const Vec2 kFlyUpMove(-60, 70);
const float kFlyUpMoveSeconds = 0.8f;
// Longer than the move, so the label hangs still for the last 0.4 s while it fades out.
const float kFlyUpFadeSeconds = 1.2f;

const eng::Size kFrameSize(130, 130);
// Two units less than the frame on each axis, which leaves a border one unit wide on all sides.
const eng::Size kFrameInnerSize(128, 128);
const eng::Rgba kFrameBorderColour(153, 153, 153, 255);
const eng::Rgba kFrameFillColour(217, 217, 219, 255);

// The chest's coins as the dialog shows and credits them: whole coins, truncated.
int pickCoins() {
    // 12.9 coins become 12. The label and the credit share this function so that they cannot round
    // differently.
    return static_cast<int>(EconomyManager::getPickCoinsCount());
}

QNButton* makeOfferButton(const char* picture, Vec2 position) {
    // The same picture serves both states, so a press does not change the look of the button.
    return elements::makeButton(picture, picture, elements::kRetinaScale, Vec2(0.5f, 0.5f),
                                position);
}

eng::Sprite* makeCoinIcon(Vec2 position) {
    eng::Sprite* icon = elements::makeSprite(kCoinPicture, kCoinIconScale, position);
    // Anchored at the middle of its left edge, so the given position is where the icon starts, not
    // its centre.
    icon->setAnchorPoint(Vec2(0, 0.5f));
    return icon;
}

// A centred amount beside its coin icon, hanging from its left edge.
eng::Label* makeAmount(int amount, const eng::Sprite* icon) {
    // The video's icon starts at (-195, -95), so its amount starts at (-150, -95). The left anchor
    // set below lets longer numbers grow to the right, away from the coin.
    eng::Label* label = dialogs::makeCentredText(int_to_string(amount), kTextSize,
                                                 icon->getPosition() + kAmountFromIcon);
    label->setAnchorPoint(Vec2(0, 0.5f));
    return label;
}

// Shows `picture` on the button whether pressed or not.
void showPicture(QNButton* button, const char* picture) {
    button->loadTextures(picture, picture);
}

}  // namespace

EarnCoinsDialog* EarnCoinsDialog::create() {
    return eng::createAutoreleased<EarnCoinsDialog>();
}

// The order matters: addContent() creates the buttons and labels that onTimerUpdate() and the
// listeners use through plain pointers, which are not tested for null.
EarnCoinsDialog::EarnCoinsDialog() : BaseDialogLayer("", kDefaultDimOpacity) {
    addContent();
    // Run once directly so that the chest, the countdown and the video button are right from the
    // start. Otherwise the chest would look open and the label would read "00:00" until the first
    // tick.
    onTimerUpdate(0);
    schedule([this](float dt) { onTimerUpdate(dt); }, kTimerInterval, kTimerKey);
    setOnClickListneres();
}

EarnCoinsDialog::~EarnCoinsDialog() {
    // The scheduled function holds a bare `this`, so its schedule ends with the dialog.
    unschedule(kTimerKey);
}

bool EarnCoinsDialog::init() {
    return BaseDialogLayer::init();
}

void EarnCoinsDialog::addContent() {
    watchVideoButton = makeOfferButton(kWatchVideoPicture, kVideoPosition);
    buyButton = makeOfferButton("collect_coins_dialog/buy@2x.png", kBuyPosition);
    chestButton = makeOfferButton(kChestOpenPicture, kChestPosition);
    closeButton = dialogs::makeMenuCloseButton("menu_close_button@2x.png", Vec2(240, 170));
    eng::Sprite* videoCoin =
        makeCoinIcon(Vec2(kOfferFrameCorners[0].x, kVideoPosition.y) + kCoinIconOffset);
    // An icon takes its x from its frame's corner and its y from its button. For the chest that is
    // 75 + 10 and 0 - 95, so (85, -95).
    eng::Sprite* chestCoin =
        makeCoinIcon(Vec2(kOfferFrameCorners[2].x, kChestPosition.y) + kCoinIconOffset);
    // "00:00" is a filler that the first onTimerUpdate() replaces or makes transparent.
    timerLabel = elements::makeLabel("00:00", elements::kMediumFont, 18, eng::TextHAlignment::Left,
                                     Vec2(0.5f, 0.5f), kChestPosition + kTimerFromChest);
    rewardedCoinsLabel = makeAmount(EconomyManager::getRewardedVideoCoinsCount(), videoCoin);

    // The frames are added before the offers. All share z order 0, so this order keeps them behind
    // the buttons and texts.
    for (Vec2 corner : kOfferFrameCorners) {
        eng::ColorLayer* frame = createGrayRect();
        frame->setPosition(corner);
        addChild(frame, 0);
    }
    addChild(dialogs::makeCentredText("EARN COINS!", 30, Vec2(0, 170)), 0);
    addChild(dialogs::makeRule(135), 0);
    addChild(dialogs::makeRule(-150), 0);
    addChild(closeButton, 0);
    addChild(watchVideoButton, 0);
    addChild(buyButton, 0);
    addChild(chestButton, 0);
    addChild(chestCoin, 0);
    addChild(videoCoin, 0);
    addChild(dialogs::makeCentredText("Watch video", kTextSize, Vec2(-140, 85)), 0);
    addChild(dialogs::makeCentredText("Buy", kTextSize, Vec2(0, 85)), 0);
    addChild(dialogs::makeCentredText("Get free", kTextSize, Vec2(140, 85)), 0);
    // This label is not kept, so the amount stays as it was when the dialog opened. The credit in
    // pickChest() reads the count anew.
    addChild(makeAmount(pickCoins(), chestCoin), 0);
    addChild(timerLabel, 0);
    addChild(rewardedCoinsLabel, 0);
}

eng::ColorLayer* EarnCoinsDialog::createGrayRect() {
    // Colour layers are placed by their lower-left corner; the anchor only matters for turns.
    eng::ColorLayer* border =
        eng::ColorLayer::create(kFrameBorderColour, kFrameSize.width, kFrameSize.height);
    eng::ColorLayer* fill =
        eng::ColorLayer::create(kFrameFillColour, kFrameInnerSize.width, kFrameInnerSize.height);
    border->setAnchorPoint(Vec2(0.5f, 0.5f));
    fill->setAnchorPoint(Vec2(0.5f, 0.5f));
    // One unit in from the border layer's lower left corner; with the fill two units smaller this
    // centres it and lets the darker colour show as an outline.
    fill->setPosition(Vec2(1, 1));
    border->addChild(fill);
    return border;
}

void EarnCoinsDialog::onTimerUpdate(float) {
    // Checked on each tick as well, because a video can become available or run out while the
    // dialog is open.
    updateRewardedVideoButton();
    User* user = User::currentUser();
    if (user->canPick()) {
        // The label stays in the dialog and is only made transparent, so it can come back with its
        // opacity when the chest closes again.
        timerLabel->setOpacity(0);
        showPicture(chestButton, kChestOpenPicture);
    } else {
        timerLabel->setOpacity(255);
        timerLabel->setString(formatAsTime(user->timeRemainingToPick()));
        showPicture(chestButton, kChestClosedPicture);
    }
}

void EarnCoinsDialog::updateRewardedVideoButton() {
    showPicture(watchVideoButton, AdMobManager::isRewardedVideoAvailable() ? kWatchVideoPicture
                                                                           : kWatchDisabledPicture);
}

void EarnCoinsDialog::setOnClickListneres() {
    dialogs::onTouchEnded(closeButton, [this] { hideDialog(); });
    dialogs::onTouchEnded(watchVideoButton, [this] { watchVideo(); });
    dialogs::onTouchEnded(buyButton, [this] { openShop(); });
    dialogs::onTouchEnded(chestButton, [this] { pickChest(); });
}

// Shows the reward and also pays it: the credit is the last step of the label's action sequence,
// so changing or stopping that sequence affects the balance. Called only with the dialog alive, as
// it adds the label to it.
void EarnCoinsDialog::showEarnCoinsAnimation() {
    const int coins = EconomyManager::getRewardedVideoCoinsCount();
    // The label starts at (-230, 110), up and to the left of the video button, and drifts to
    // (-290, 180) in 0.8 s.
    eng::Label* flyUp = dialogs::makeCentredText("+" + int_to_string(coins), kTextSize,
                                                 watchVideoButton->getPosition() + kFlyUpFromVideo);
    addChild(flyUp);
    // The spawn runs the move, the fade and the sound together and lasts as long as its longest
    // part, the 1.2 s fade. The sequence then credits the coins, so the balance changes about 1.2
    // s after the sound starts. Neither function captures the dialog.
    flyUp->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveBy::create(kFlyUpMoveSeconds, kFlyUpMove),
                             eng::FadeOut::create(kFlyUpFadeSeconds), eng::CallFunc::create([] {
                                 SoundManager::playEffect(kCoinSound, false);
                             })}),
         eng::CallFunc::create([] {
             // Read as the fly-up ends, not as it began.
             User::currentUser()->updateBalance(EconomyManager::getRewardedVideoCoinsCount(),
                                                BalanceUpdateType::Video);
         })}));
}

void EarnCoinsDialog::watchVideo() {
    // The platform may answer after the dialog is gone: only the dialog's own part waits for it.
    AdMobManager::showRewardedVideo([dialog = this, watch = presence_.watch()](bool rewarded) {
        if (rewarded) {
            // The watch must be asked before the raw pointer is used: an expired one means the
            // dialog is destroyed and `dialog` points at nothing valid.
            if (!watch.expired())
                dialog->showEarnCoinsAnimation();
            // The statistics use no member of the dialog, so they are sent for a rewarded video
            // even when the dialog is gone.
            AppsFlyerManager::sendRewardedVideoStatistics(
                int_to_string(EconomyManager::getRewardedVideoCoinsCount()));
        }
        // Requests the next video after each answer, rewarded or not, so that another can be
        // offered later.
        AdMobManager::loadVideo();
    });
}

void EarnCoinsDialog::openShop() {
    // The shop goes on the running scene and not into this dialog, so hiding this dialog does not
    // take the shop with it. If the shop cannot be made nothing is shown in its place, and this
    // dialog is hidden all the same.
    dialogs::presentOnRunningScene(InAppDialog::createWithCompletion([] {}));
    hideDialog();
}

// Unlike Collect in the chest dialog, this leaves the dialog open; the chest's picture and
// countdown catch up at the next tick.
void EarnCoinsDialog::pickChest() {
    User* user = User::currentUser();
    // Asks the user's state and not the picture, which can be up to a second old. A tap on a chest
    // that is not ready is ignored without a sound.
    if (!user->canPick())
        return;
    SoundManager::playEffect(kCoinSound, false);
    // The amount is read before updateBalance() starts, so what that call changes cannot affect
    // the sum.
    user->updateBalance(pickCoins(), BalanceUpdateType::Pick);
}
