// The coin collection dialog's look in its two variants: texts, amounts, layout and child
// order, the sparkles, and the chest countdown it starts with.
#include "controller/Dialogs/CollectCoinsDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/EconomyManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "model/User.h"
#include "support/WalletDialogTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;

// Builds the coin dialog in both variants and checks its child nodes one by one by index. The
// constructor fixes the deal cost and coin settings before a test creates a dialog, so the amounts
// 75 and 12 follow from known inputs. Both look tests pass their nodes to one shared check, with
// an offset for what comes before the common content. The last test closes the chest first and
// then reads the countdown from the button title, without running the loop.
class CollectCoinsDialogTest : public testing_support::WalletDialogTest {
  protected:
    // These settings have to be in place before a dialog is created, because the tests read the
    // amounts straight after creation and never set them again.
    CollectCoinsDialogTest() {
        // The current deal (deal 2 of a fresh install) costs 30: the daily gift is 2.5 x 30.
        DatabaseManager::getInstance()->executeQuery(
            "UPDATE level_cost SET cost = 30 WHERE level = 2");
        EconomyManager::setDailyCoinsCoefficient(2.5f);
        EconomyManager::setPickCoinsCount(12.7f);  // shown and credited as 12
        EconomyManager::setCoinPickupInterval(600);
    }

    // Checks the eight nodes both variants share, starting at index first. Daily passes 1, for the
    // background alone, so it needs 9 nodes; free passes 2, for background and close button, so it
    // needs 10.
    static void expectContent(const std::vector<eng::Node*>& nodes, std::size_t first,
                              const char* title, Vec2 coinAt, const char* amount, Vec2 amountAt) {
        // Guards the indexing below: with the exact count proven, first + 7 is the last valid
        // index. A failure leaves this helper but not the test that called it.
        ASSERT_EQ(nodes.size(), first + 8);
        expectLabel(nodes[first], title, "Dosis-Medium.otf", 30, Vec2(0, 170));
        expectPicture(nodes[first + 1], "dotted_line.png", 0.4f, Vec2(0, 135));
        expectPicture(nodes[first + 2], "dotted_line.png", 0.4f, Vec2(0, -125));

        auto* collect = dynamic_cast<QNButton*>(nodes[first + 3]);
        ASSERT_NE(collect, nullptr);
        EXPECT_EQ(collect->getPictureFile(QNButton::Look::Normal), "dialog_button_normal@2x.png");
        EXPECT_EQ(collect->getPictureFile(QNButton::Look::Pressed),
                  "dialog_button_selected@2x.png");
        EXPECT_EQ(collect->getScale(), 0.4f);
        // Anchored at its bottom centre, so the button's lower edge sits at -210 whatever its
        // height.
        EXPECT_EQ(collect->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_EQ(collect->getPosition(), Vec2(0, -210));
        expectButtonTitle(collect, "Collect", "Dosis-SemiBold.otf", 70, Vec2(200, 70));

        expectPicture(nodes[first + 4], "collect_coins_dialog/chest@2x.png", 0.5f, Vec2(0, 30));
        expectPicture(nodes[first + 5], "final_coins_icon@2x.png", 0.33f, coinAt);
        // The coin is anchored on its right edge and the amount on its left, so the gap between
        // them stays 15 whatever the number's width: -25 to -10 for daily, -10 to 5 for free.
        EXPECT_EQ(nodes[first + 5]->getAnchorPoint(), Vec2(1, 0.5f));
        expectLabel(nodes[first + 6], amount, "Dosis-Medium.otf", 30, amountAt);
        EXPECT_EQ(nodes[first + 6]->getAnchorPoint(), Vec2(0, 0.5f));

        auto* sparkles = dynamic_cast<eng::Sprite*>(nodes[first + 7]);
        ASSERT_NE(sparkles, nullptr);
        EXPECT_EQ(sparkles->getPosition(), Vec2(0, 100));
        EXPECT_EQ(sparkles->getScale(), 1);
        EXPECT_EQ(sparkles->getNumberOfRunningActions(), 1u);
    }
};

TEST_F(CollectCoinsDialogTest, TheDailyVariantOffersTheDailyAmountWithCollectOnly) {
    CollectCoinsDialog* dialog = CollectCoinsDialog::create(true);
    ASSERT_NE(dialog, nullptr);
    const std::vector<eng::Node*> nodes = contentOf(dialog);
    EXPECT_TRUE(showsPicture(nodes.at(0), "dialog_bg@2x.png"));
    expectContent(nodes, 1, "GET YOUR DAILY COINS!", Vec2(-25, -95), "75", Vec2(-10, -95));
    EXPECT_EQ(childrenOf<QNButton>(dialog).size(), 1u);
    // The daily offer has no chest to wait for, so no countdown timer may be running.
    EXPECT_FALSE(dialog->isScheduled("CollectCoinsDialog::onTimerUpdate"));
}

TEST_F(CollectCoinsDialogTest, TheFreeVariantOffersTheChestCoinsWithACloseButtonFirst) {
    CollectCoinsDialog* dialog = CollectCoinsDialog::create(false);
    ASSERT_NE(dialog, nullptr);
    const std::vector<eng::Node*> nodes = contentOf(dialog);
    auto* close = dynamic_cast<QNButton*>(nodes.at(1));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPictureFile(QNButton::Look::Normal), "menu_close_button@2x.png");
    EXPECT_EQ(close->getPictureFile(QNButton::Look::Pressed), "menu_close_button@2x.png");
    EXPECT_EQ(close->getScale(), 0.5f);
    EXPECT_EQ(close->getPosition(), Vec2(240, 170));
    expectContent(nodes, 2, "GET YOUR FREE COINS!", Vec2(-10, -95), "12", Vec2(5, -95));
    EXPECT_TRUE(dialog->isScheduled("CollectCoinsDialog::onTimerUpdate"));
}

TEST_F(CollectCoinsDialogTest, AClosedChestShowsItsCountdownFromTheStart) {
    // Has to come before the dialogs are created, since an open chest would give the button no
    // countdown to show.
    User::currentUser()->updateBalance(12, BalanceUpdateType::Pick);  // closes the chest
    struct Case {
        int interval;
        const char* title;
    };
    // The title is minutes and seconds with whole hours dropped: 3725 s is 62 min 5 s, and 62
    // minutes past the hour mark leave 2, hence "02:05".
    const Case cases[] = {{90, "01:30"}, {600, "10:00"}, {3725, "02:05"}};
    for (const Case& c : cases) {
        EconomyManager::setCoinPickupInterval(c.interval);
        CollectCoinsDialog* dialog = CollectCoinsDialog::create(false);
        // Index 1 is the collect button, as the free variant adds its close button first.
        EXPECT_EQ(childrenOf<QNButton>(dialog).at(1)->getTTFTitle()->getString(), c.title);
    }
}

}  // namespace
