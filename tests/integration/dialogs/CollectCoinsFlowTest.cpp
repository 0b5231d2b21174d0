// The coin collection dialog under real touches on the virtual clock: crediting the daily gift
// and the chest with their types, the chest countdown second by second, and closing.
#include "controller/Dialogs/CollectCoinsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/EconomyManager.h"
#include "engine/base/Clock.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "model/BalanceTransaction.h"
#include "model/User.h"
#include "support/WalletDialogTest.h"
#include "view/QNButton.h"

namespace {

const std::vector<std::string> kClickAndCoins = {"button_click.mp4", "collect_coins.mp4"};
const std::vector<std::string> kClickOnly = {"button_click.mp4"};

class CollectCoinsFlowTest : public testing_support::WalletDialogTest {
  protected:
    void SetUp() override {
        WalletDialogTest::SetUp();
        // The current deal (deal 2 of a fresh install) costs 30.
        DatabaseManager::getInstance()->executeQuery(
            "UPDATE level_cost SET cost = 30 WHERE level = 2");
        EconomyManager::setDailyCoinsCoefficient(2.0f);
        EconomyManager::setPickCoinsCount(12.9f);
        setBalance(100);
        // Half a second into a wall-clock second, so that the one-second ticks never fall on
        // the change of a second.
        eng::Clock::setWallMicroseconds(eng::Clock::wallSeconds() * 1000000 + 500000);
    }

    CollectCoinsDialog* open(bool daily) {
        CollectCoinsDialog* dialog = CollectCoinsDialog::create(daily);
        present(dialog);
        return dialog;
    }
    static QNButton* collectOf(const CollectCoinsDialog* dialog) {
        return childrenOf<QNButton>(dialog).back();
    }
    static std::string titleOf(const CollectCoinsDialog* dialog) {
        return collectOf(dialog)->getTTFTitle()->getString();
    }
    static bool sparklesLoaded() {
        return eng::SpriteFrameCache::instance().isSheetLoaded("sparklingstars.plist");
    }
    bool closed() const { return scene->getChildrenCount() == 0; }
};

TEST_F(CollectCoinsFlowTest, CollectingTheDailyGiftCreditsItAsDailyCoinsAndCloses) {
    CollectCoinsDialog* dialog = open(true);
    EXPECT_TRUE(sparklesLoaded());
    // The amount credited is the one of the moment of the press, not the one shown (60).
    EconomyManager::setDailyCoinsCoefficient(3.0f);
    tap(collectOf(dialog));
    EXPECT_TRUE(closed());
    EXPECT_EQ(balance(), 190);
    ASSERT_NE(lastTransaction(), nullptr);
    EXPECT_STREQ(lastTransaction()->getType(), "daily_coins");
    EXPECT_EQ(lastTransaction()->getAmount(), 90);
    EXPECT_FALSE(User::currentUser()->canDailyPick());
    EXPECT_EQ(soundsStarted(), kClickAndCoins);
    EXPECT_FALSE(sparklesLoaded());
}

TEST_F(CollectCoinsFlowTest, TheClosedChestCountsDownEverySecondAndCollectCreditsNothing) {
    pickTheChest(600);
    CollectCoinsDialog* dialog = open(false);
    EXPECT_EQ(titleOf(dialog), "10:00");
    loop.runFor(0.9);  // the wall clock has passed a second, but the title waits for the tick
    EXPECT_EQ(titleOf(dialog), "10:00");
    const char* const seconds[] = {"09:59", "09:58", "09:57"};
    for (const char* title : seconds) {
        loop.runFor(1.0);
        EXPECT_EQ(titleOf(dialog), title);
    }
    const int transactions = transactionCount();
    tap(collectOf(dialog));
    EXPECT_TRUE(closed());
    EXPECT_EQ(balance(), 100);
    EXPECT_EQ(transactionCount(), transactions);
    EXPECT_EQ(soundsStarted(), kClickOnly);
    EXPECT_FALSE(sparklesLoaded());
}

TEST_F(CollectCoinsFlowTest, TheChestOpeningWhileTheDialogIsUpTurnsTheButtonToCollect) {
    pickTheChest(3);
    CollectCoinsDialog* dialog = open(false);
    const char* const titles[] = {"00:03", "00:02", "00:01", "00:00", "Collect"};
    EXPECT_EQ(titleOf(dialog), titles[0]);
    loop.runFor(0.5);  // each check half way between two ticks
    for (int i = 1; i < 5; ++i) {
        loop.runFor(1.0);
        EXPECT_EQ(titleOf(dialog), titles[i]) << i;
    }
    tap(collectOf(dialog));
    EXPECT_TRUE(closed());
    EXPECT_EQ(balance(), 112);  // 12.9 coins, truncated
    EXPECT_STREQ(lastTransaction()->getType(), "pick");
    EXPECT_EQ(lastTransaction()->getAmount(), 12);
    EXPECT_FALSE(User::currentUser()->canPick());  // the pick closed the chest again
    EXPECT_EQ(soundsStarted(), kClickAndCoins);
}

TEST_F(CollectCoinsFlowTest, ClosingTheFreeVariantCreditsNothingAndKeepsTheSparkleFrames) {
    CollectCoinsDialog* dialog = open(false);
    EXPECT_EQ(titleOf(dialog), "Collect");  // never picked: the chest is open
    tap(childrenOf<QNButton>(dialog).front());
    EXPECT_TRUE(closed());
    EXPECT_EQ(balance(), 100);
    EXPECT_TRUE(sparklesLoaded());
    EXPECT_EQ(soundsStarted(), kClickOnly);
}

}  // namespace
