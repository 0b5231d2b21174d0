// The earn-coins dialog under real touches on the virtual clock: the chest counting down second
// by second and its pick credited, the coin shop opened in its place, and closing.
#include "controller/Dialogs/EarnCoinsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/core/EconomyManager.h"
#include "controller/Dialogs/InAppDialog.h"
#include "engine/base/Clock.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Label.h"
#include "model/BalanceTransaction.h"
#include "support/WalletDialogTest.h"
#include "view/QNButton.h"

namespace {

const std::vector<std::string> kClickAndCoins = {"button_click.mp4", "collect_coins.mp4"};
const std::vector<std::string> kClickOnly = {"button_click.mp4"};
const char* const kChestOpen = "collect_coins_dialog/chest_btn_open@2x.png";
const char* const kChestClosed = "collect_coins_dialog/chest_btn_closed@2x.png";

class EarnCoinsFlowTest : public testing_support::WalletDialogTest {
  protected:
    void SetUp() override {
        WalletDialogTest::SetUp();
        EconomyManager::setPickCoinsCount(12.9f);
        setBalance(100);
        // Half a second into a wall-clock second, so that the one-second ticks never fall on
        // the change of a second.
        eng::Clock::setWallMicroseconds(eng::Clock::wallSeconds() * 1000000 + 500000);
    }

    void open() {
        dialog = EarnCoinsDialog::create();
        present(dialog);
    }

    // The dialog's buttons in the order they were added.
    QNButton* closeButton() const { return childrenOf<QNButton>(dialog).at(0); }
    QNButton* buyButton() const { return childrenOf<QNButton>(dialog).at(2); }
    QNButton* chestButton() const { return childrenOf<QNButton>(dialog).at(3); }
    // The countdown: the last label but one.
    const eng::Label* timerLabel() const {
        const std::vector<eng::Label*> labels = childrenOf<eng::Label>(dialog);
        return labels.at(labels.size() - 2);
    }
    // The countdown as shown: its text, or "" while it is hidden.
    std::string countdown() const {
        return timerLabel()->getOpacity() == 0 ? "" : timerLabel()->getString();
    }
    std::string chestPicture() const {
        return chestButton()->getPictureFile(QNButton::Look::Normal);
    }
    bool isOpen() const { return !childrenOf<EarnCoinsDialog>(scene).empty(); }

    EarnCoinsDialog* dialog = nullptr;
};

TEST_F(EarnCoinsFlowTest, TheClosedChestCountsDownEverySecondUntilItOpens) {
    pickTheChest(3);
    open();
    EXPECT_EQ(countdown(), "00:03");
    EXPECT_EQ(chestPicture(), kChestClosed);
    loop.runFor(0.5);  // each check half way between two ticks
    const char* const shown[] = {"00:02", "00:01", "00:00", ""};
    for (const char* text : shown) {
        loop.runFor(1.0);
        EXPECT_EQ(countdown(), text);
    }
    EXPECT_EQ(chestPicture(), kChestOpen);
}

TEST_F(EarnCoinsFlowTest, PickingTheOpenChestCreditsItAtOnceAndTheDialogStays) {
    open();
    ASSERT_EQ(chestPicture(), kChestOpen);
    EconomyManager::setCoinPickupInterval(600);
    tap(chestButton());
    EXPECT_EQ(balance(), 112);  // 12.9 coins, truncated
    ASSERT_NE(lastTransaction(), nullptr);
    EXPECT_STREQ(lastTransaction()->getType(), "pick");
    EXPECT_EQ(lastTransaction()->getAmount(), 12);
    EXPECT_EQ(soundsStarted(), kClickAndCoins);
    EXPECT_TRUE(isOpen());

    // The next tick shows the closed chest and its countdown.
    EXPECT_EQ(chestPicture(), kChestOpen);
    loop.runFor(1.0);
    EXPECT_EQ(chestPicture(), kChestClosed);
    EXPECT_EQ(countdown(), "09:59");

    const int transactions = transactionCount();
    eng::AudioEngine::instance().clearHistory();
    tap(chestButton());
    EXPECT_EQ(balance(), 112);
    EXPECT_EQ(transactionCount(), transactions);
    EXPECT_EQ(soundsStarted(), kClickOnly);
    EXPECT_TRUE(isOpen());
}

TEST_F(EarnCoinsFlowTest, BuyShowsTheShopOnTheSceneAndClosesTheDialog) {
    // A button of the screen under the dialogs.
    QNButton* screenButton = QNButton::create("star_icon.png", "");
    screenButton->setPosition(eng::Vec2(40, 40));
    int screenTaps = 0;
    screenButton->addClickListener([&screenTaps](eng::Object*, eng::ui::Widget::TouchEventType t) {
        if (t == eng::ui::Widget::TouchEventType::Ended)
            ++screenTaps;
    });
    scene->addChild(screenButton);
    open();
    tap(screenButton);
    EXPECT_EQ(screenTaps, 0) << "the dialog is modal";

    tap(buyButton());
    const std::vector<InAppDialog*> shops = childrenOf<InAppDialog>(scene);
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_FALSE(isOpen());
    step();
    EXPECT_TRUE(wasDrawn(shops[0]));
    EXPECT_EQ(balance(), 100);

    // The screen stays still under the shop, and takes touches again once the shop is closed.
    tap(screenButton);
    EXPECT_EQ(screenTaps, 0);
    tap(shops[0]->getCloseButton());
    EXPECT_TRUE(childrenOf<InAppDialog>(scene).empty());
    tap(screenButton);
    EXPECT_EQ(screenTaps, 1);
}

TEST_F(EarnCoinsFlowTest, CloseHidesTheDialogAndCreditsNothing) {
    open();
    const int transactions = transactionCount();
    tap(closeButton());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(balance(), 100);
    EXPECT_EQ(transactionCount(), transactions);
    EXPECT_EQ(soundsStarted(), kClickOnly);
}

}  // namespace
