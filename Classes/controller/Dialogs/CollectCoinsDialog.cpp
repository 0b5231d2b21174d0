// The coin collection dialog: its two variants, the crediting and the chest countdown.
#include "controller/Dialogs/CollectCoinsDialog.h"

#include "common/manager/core/EconomyManager.h"
#include "common/manager/core/SoundManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Dialogs/SparkleAnimation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "model/User.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

const char* const kTimerKey = "CollectCoinsDialog::onTimerUpdate";
// Seconds between two refreshes of the countdown, which is shown in whole seconds.
const float kTimerInterval = 1.0f;
const char* const kCollectTitle = "Collect";
const char* const kCoinSound = "collect_coins.mp4";
const float kCoinIconScale = 0.33f;
const float kAmountY = -95;
const unsigned kSparklePasses = 3;

// The chest's coins as the dialog shows and credits them: whole coins, truncated.
int pickCoins() {
    // The cast drops the fraction: 12.9 coins are shown and credited as 12. The label and the
    // credit both go through here, so they round alike.
    return static_cast<int>(EconomyManager::getPickCoinsCount());
}

}  // namespace

CollectCoinsDialog* CollectCoinsDialog::create(bool daily) {
    return eng::createAutoreleased<CollectCoinsDialog>(daily);
}

// The variant is fixed in the initialiser list because addContent() already branches on it.
// addContent() must also run before the listener and the first onTimerUpdate(), since it creates
// the button that both of them use.
CollectCoinsDialog::CollectCoinsDialog(bool isDaily)
    : BaseDialogLayer("", kDefaultDimOpacity), daily(isDaily) {
    addContent();
    dialogs::onTouchEnded(collectButton_, [this] { onCollect(); });
    if (!daily) {
        // A direct first run puts the right title on Collect at once. Without it a closed chest
        // would read "Collect" until the first tick, one interval later.
        onTimerUpdate(0);
        schedule([this](float dt) { onTimerUpdate(dt); }, kTimerInterval, kTimerKey);
    }
}

CollectCoinsDialog::~CollectCoinsDialog() {
    // The scheduled function holds a bare `this`, so it must not outlive the dialog. The daily
    // variant scheduled nothing under this key.
    unschedule(kTimerKey);
}

bool CollectCoinsDialog::init() {
    return BaseDialogLayer::init();
}

void CollectCoinsDialog::addContent() {
    if (!daily) {
        QNButton* close =
            dialogs::makeMenuCloseButton("menu_close_button@2x.png", eng::Vec2(240, 170));
        addChild(close);
        dialogs::onTouchEnded(close, [this] { hideDialog(); });
    }
    const char* kind = daily ? "DAILY" : "FREE";
    addChild(
        dialogs::makeCentredText(string_format("GET YOUR %s COINS!", kind), 30, eng::Vec2(0, 170)));
    addChild(dialogs::makeRule(135));
    addChild(dialogs::makeRule(-125));
    collectButton_ = dialogs::makeWideButton(kCollectTitle, 70, 10, eng::Vec2(0, -210));
    addChild(collectButton_);
    addChild(elements::makeSprite("collect_coins_dialog/chest@2x.png", elements::kRetinaScale,
                                  eng::Vec2(0, 30)));

    // Coin and amount meet around a gap of 15 units: the coin's right edge is at -25 and the
    // text's left edge at -10 for the daily gift, or -10 and 5 for the chest. Their anchors face
    // each other, so a longer number grows to the right and does not run into the coin.
    eng::Sprite* coin = elements::makeSprite("final_coins_icon@2x.png", kCoinIconScale,
                                             eng::Vec2(daily ? -25 : -10, kAmountY));
    coin->setAnchorPoint(eng::Vec2(1, 0.5f));
    addChild(coin);
    eng::Label* amount = dialogs::makeCentredText(
        int_to_string(daily ? EconomyManager::getDailyCoinsCount() : pickCoins()), 30,
        eng::Vec2(daily ? -10 : 5, kAmountY));
    amount->setAnchorPoint(eng::Vec2(0, 0.5f));
    addChild(amount);
    addChild(dialogs::makeSparkles(eng::Vec2(0, 100), kSparklePasses));
}

void CollectCoinsDialog::onCollect() {
    // The sheet is dropped on each press of Collect, whether or not coins are credited below.
    dialogs::unloadSparkleSheet();
    User* user = User::currentUser();
    if (daily) {
        if (user->canDailyPick()) {
            SoundManager::playEffect(kCoinSound, false);
            user->updateBalance(EconomyManager::getDailyCoinsCount(),
                                BalanceUpdateType::DailyCoins);
        }
    } else if (user->canPick()) {
        SoundManager::playEffect(kCoinSound, false);
        // The amount is worked out before updateBalance() is entered, so nothing that call changes
        // can alter the sum being paid.
        user->updateBalance(pickCoins(), BalanceUpdateType::Pick);
    }
    // Hiding comes last because it can destroy the dialog. It also happens when nothing was due,
    // so a press on a closed chest still closes the dialog.
    hideDialog();
}

void CollectCoinsDialog::onTimerUpdate(float) {
    User* user = User::currentUser();
    // The title depends on the user's state at each tick, so the button turns back to "Collect" by
    // itself when the wait ends while the dialog is open.
    collectButton_->setTitleText(
        user->canPick() ? kCollectTitle : formatAsTime(user->timeRemainingToPick()), true);
}
