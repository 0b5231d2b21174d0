// The wallet: balance changes with their log rows and notification, and the chest and daily
// gift timers on the virtual clock.
#include "model/User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/core/BalanceTransactionManager.h"
#include "common/manager/core/EconomyManager.h"
#include "common/manager/core/EncryptionManager.h"
#include "engine/base/Clock.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/KeyValueStore.h"
#include "model/BalanceTransaction.h"
#include "support/GameDataTest.h"
#include "support/LogCapture.h"

namespace {

using testing_support::countRows;
using testing_support::LogCapture;

// Checks what a wallet change leaves behind: updateBalance stores the encrypted balance, logs a
// row in balance_transaction and posts onBalanceUpdate, and the tests read each of these back
// separately. The fixture counts the notifications and moves a virtual clock for the chest and
// daily gift timers. A User keeps the balance it loaded, so the tests call currentUser() again to
// see the stored state. Stored balances, economy settings and the clock have to be set before the
// call that reads them.
const char* const kReminderNotReady =
    "NotificationUtilsAndroid::scheduleNotification - Java platform not ready";

class UserTest : public testing_support::GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Counts each announcement and requires that it carries no data, so listeners have to read
        // the new balance themselves.
        eng::NotificationCenter::instance().addObserver(this, "onBalanceUpdate",
                                                        [this](eng::Object* data) {
                                                            ++balanceUpdates;
                                                            EXPECT_EQ(data, nullptr);
                                                        });
    }

    static void storeBalance(int balance) {
        // The balance is kept as decimal text through the encryption layer, so a test must store
        // it the same way for User to read it.
        EncryptionManager::storeSecure("balance", std::to_string(balance));
    }

    // The newest logged transaction.
    static BalanceTransaction* lastTransaction() {
        // Rows come oldest first, which is why the last one is the newest; the result is null when
        // nothing has been logged.
        std::vector<BalanceTransaction*> all =
            BalanceTransactionManager::getInstance()->fetchTransactionsByLimit(1000);
        return all.empty() ? nullptr : all.back();
    }

    // Moves the virtual wall clock to `epochSeconds` in a time zone `utcOffsetHours` east.
    static void setClock(long long epochSeconds, int utcOffsetHours = 0) {
        // Both the time and the offset are set on each call, so an offset from an earlier case
        // does not carry over. The LL keeps the product in 64 bits.
        eng::Clock::setWallMicroseconds(epochSeconds * 1000000LL);
        eng::Clock::setUtcOffsetSeconds(utcOffsetHours * 3600L);
    }

    int balanceUpdates = 0;
};

TEST_F(UserTest, PayingForALevelStoresTheBalanceLogsTheChangeAndAnnouncesIt) {
    storeBalance(100);
    User* user = User::currentUser();
    ASSERT_EQ(user->getBalance(), 100);

    user->updateBalance(-30, BalanceUpdateType::LevelBuy);

    EXPECT_EQ(user->getBalance(), 70);
    EXPECT_EQ(EncryptionManager::getSecure("balance"), "70");
    // The raw value under the same key must differ from the plain text, which shows that the
    // balance is not stored readable.
    EXPECT_NE(eng::KeyValueStore::instance().getString("balance"), "70");
    EXPECT_EQ(User::currentUser()->getBalance(), 70);
    EXPECT_EQ(balanceUpdates, 1);

    ASSERT_EQ(countRows("balance_transaction"), 1);
    BalanceTransaction* row = lastTransaction();
    ASSERT_NE(row, nullptr);
    // The row holds the size of the change without its sign: -30 is logged as 30, and the type
    // says what it was for.
    EXPECT_EQ(row->getAmount(), 30);
    EXPECT_STREQ(row->getType(), "level_buy");
    EXPECT_EQ(row->getTime(), kStartEpochSeconds);
    EXPECT_GT(row->getId(), 0);

    // Stored and flushed: a restart reads the same wallet.
    eng::KeyValueStore::destroyInstance();
    EXPECT_EQ(User::currentUser()->getBalance(), 70);
}

TEST_F(UserTest, EveryReasonIsLoggedWithItsTextAndOnlyTimersScheduleReminders) {
    struct Case {
        BalanceUpdateType type;
        int delta;
        const char* text;
        bool reminder;
    };
    // The deltas add up to 568, so the balance runs from 1000 to 1568. Negative ones are logged by
    // size, as -12 becomes 12.
    const Case cases[] = {
        {BalanceUpdateType::LevelComplete, 24, "level_complete", false},
        {BalanceUpdateType::InAppPurchase, 500, "iap", false},
        {BalanceUpdateType::LevelBuy, -12, "level_buy", false},
        {BalanceUpdateType::UndoBuy, -6, "undo_buy", false},
        {BalanceUpdateType::Pick, 7, "pick", true},
        {BalanceUpdateType::Video, 40, "video", false},
        {BalanceUpdateType::DailyCoins, 18, "daily_coins", true},
        {BalanceUpdateType::HintBuy, -3, "hint_buy", false},
    };
    storeBalance(1000);
    int expected = 1000;
    for (const Case& c : cases) {
        // Made anew for each case, so a reminder line from an earlier case cannot count for this
        // one.
        LogCapture capture;
        User::currentUser()->updateBalance(c.delta, c.type);
        expected += c.delta;
        BalanceTransaction* row = lastTransaction();
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->getType(), c.text);
        EXPECT_EQ(row->getAmount(), c.delta < 0 ? -c.delta : c.delta) << c.text;
        // No Java platform runs here, so an attempt to schedule a reminder shows itself by this
        // log line. Only the chest and the daily gift, which have a waiting time, try it.
        EXPECT_EQ(capture.contains(kReminderNotReady), c.reminder) << c.text;
    }
    EXPECT_EQ(User::currentUser()->getBalance(), expected);
    EXPECT_EQ(countRows("balance_transaction"), 8);
    EXPECT_EQ(balanceUpdates, 8);
}

TEST_F(UserTest, AChangeThroughAnotherViewIsNeverLost) {
    storeBalance(100);
    User* first = User::currentUser();
    User* second = User::currentUser();
    first->updateBalance(10, BalanceUpdateType::Video);
    // Both views loaded 100. The result is 115 and not 105, so an update starts from the stored
    // balance and not from the one the view holds.
    second->updateBalance(5, BalanceUpdateType::Video);
    EXPECT_EQ(second->getBalance(), 115);
    EXPECT_EQ(first->getBalance(), 110);  // a view keeps what it last loaded
}

TEST_F(UserTest, NothingStopsTheBalanceFromGoingNegative) {
    storeBalance(10);
    User::currentUser()->updateBalance(-30, BalanceUpdateType::LevelBuy);
    // The result 10 - 30 is stored as it is, with no floor at zero; a caller that must not
    // overdraw has to check the balance first.
    EXPECT_EQ(EncryptionManager::getSecure("balance"), "-20");
    EXPECT_EQ(lastTransaction()->getAmount(), 30);
}

TEST_F(UserTest, AWalletWithoutABalanceGetsTheStartCoinsOnce) {
    // Read before any login: the start coins read as 0, and 0 it stays.
    EXPECT_EQ(User::currentUser()->getBalance(), 0);
    EXPECT_EQ(EncryptionManager::getSecure("balance"), "0");
    EconomyManager::setStartCoinsCount(150);
    // The first read has already stored "0", and a stored zero counts as a balance, so start coins
    // that become known later are not added.
    EXPECT_EQ(User::currentUser()->getBalance(), 0);

    // A wallet first read after a login gets them.
    eng::KeyValueStore::instance().deleteKey("balance");
    EXPECT_EQ(User::currentUser()->getBalance(), 150);
    EXPECT_EQ(EncryptionManager::getSecure("balance"), "150");
    EXPECT_EQ(countRows("balance_transaction"), 0);  // not a change: nothing logged
}

TEST_F(UserTest, TheChestOpensStrictlyAfterTheInterval) {
    EconomyManager::setPickCoinsCount(7.0f);
    EconomyManager::setCoinPickupInterval(1200);
    const long long t = kStartEpochSeconds + 5000;
    setClock(t);
    User::currentUser()->updateBalance(7, BalanceUpdateType::Pick);
    EXPECT_EQ(User::currentUser()->lastPickTimestamp(), t);

    struct Case {
        long long at;
        bool open;
        int remaining;
    };
    // The remaining time is the interval less the time passed, and it is not held at zero: 1200,
    // then 0, then -1. At exactly 0 the chest is still closed, since more than the interval must
    // have passed.
    const Case cases[] = {{t, false, 1200}, {t + 1200, false, 0}, {t + 1201, true, -1}};
    for (const Case& c : cases) {
        setClock(c.at);
        EXPECT_EQ(User::currentUser()->canPick(), c.open) << c.at - t;
        EXPECT_EQ(User::currentUser()->timeRemainingToPick(), c.remaining) << c.at - t;
    }
}

TEST_F(UserTest, AChestNeverPickedIsOpenOnceNowExceedsTheInterval) {
    EconomyManager::setCoinPickupInterval(1200);
    // A missing pick time reads as 0, so the time passed is the whole clock value, far above 1200
    // seconds.
    EXPECT_TRUE(User::currentUser()->canPick());
    EXPECT_EQ(User::currentUser()->lastPickTimestamp(), 0);
}

TEST_F(UserTest, TakingTheDailyGiftRecordsItsTimeAndDay) {
    // The start is midnight on 1 January, so 4 days and 8 hours later is 08:00 on 5 January. Days
    // of the year count from 0, hence day 4 below.
    const long long fifthOfJanuary = kStartEpochSeconds + 4 * 86400 + 8 * 3600;
    setClock(fifthOfJanuary);
    User::currentUser()->updateBalance(18, BalanceUpdateType::DailyCoins);
    eng::KeyValueStore::destroyInstance();  // flushed
    EXPECT_EQ(User::currentUser()->lastDailyPickTimestamp(), fifthOfJanuary);
    EXPECT_EQ(User::currentUser()->lastDailyPickDay(), 4);
    EXPECT_FALSE(User::currentUser()->canDailyPick());
}

TEST_F(UserTest, TheDailyGiftCanBeTakenOncePerLocalCalendarDate) {
    const long long day = 86400;
    const long long hour = 3600;
    const long long jan5 = kStartEpochSeconds + 4 * day;  // day 4 of 2026
    const long long jan5NextYear = jan5 + 365 * day;      // day 4 of 2027
    struct Case {
        const char* name;
        int utcOffsetHours;
        long long takenAt;  // 0: never taken
        long long askedAt;
        bool canTake;
    };
    // The dates are compared in local time. Five hours east, a gift taken at 20:00 UTC on 5
    // January falls at 01:00 on 6 January; asking at 10:00 UTC the next day is still the 6th,
    // while 19:00 UTC is midnight of the 7th. The case one year later has the same day number, 4,
    // so the day alone cannot decide. A clock set back to 3 January refuses the gift although the
    // date differs.
    const Case cases[] = {
        {"never taken, on 1 January", 0, 0, kStartEpochSeconds, true},
        {"later the same day", 0, jan5 + 8 * hour, jan5 + 23 * hour + 59 * 60, false},
        {"the next day", 0, jan5 + 8 * hour, jan5 + day, true},
        {"the same day of the next year", 0, jan5 + 8 * hour, jan5NextYear + 9 * hour, true},
        {"local date, not UTC: same local day", 5, jan5 + 20 * hour, jan5 + day + 10 * hour, false},
        {"local date, not UTC: next local day", 5, jan5 + 20 * hour, jan5 + day + 19 * hour, true},
        {"clock set back before the last gift", 0, jan5, jan5 - 2 * day, false},
    };
    for (const Case& c : cases) {
        // The cases share one store, so both keys go first and each case starts as if no gift had
        // ever been taken.
        eng::KeyValueStore::instance().deleteKey("lastDailyPickTimestamp");
        eng::KeyValueStore::instance().deleteKey("lastDailyPickDay");
        if (c.takenAt != 0) {
            setClock(c.takenAt, c.utcOffsetHours);
            User::currentUser()->updateBalance(10, BalanceUpdateType::DailyCoins);
        }
        setClock(c.askedAt, c.utcOffsetHours);
        EXPECT_EQ(User::currentUser()->canDailyPick(), c.canTake) << c.name;
    }
}

}  // namespace
