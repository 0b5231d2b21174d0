// The wallet's reminders reach the Java platform with their texts and delays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/EncryptionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "model/User.h"
#include "support/AssetTree.h"
#include "support/TempDir.h"

namespace {

using Calls = std::vector<std::string>;

// Feeds four kinds of balance change through User::updateBalance and compares the Java calls
// recorded for each with an expected list, which is empty for the kinds that must schedule
// nothing.
class WalletRemindersTest : public jni_testing::JniTest {
  protected:
    WalletRemindersTest() { DatabaseManager::destroyInstance(); }
    // This body runs before the members are destroyed, so the manager goes while the writable
    // folder and asset paths are still in place.
    ~WalletRemindersTest() override { DatabaseManager::destroyInstance(); }

    testing_support::ScopedWritableFolder writable_;
    testing_support::ScopedAssetTree assets_;
    eng::AutoreleasePool::Scope pool_;
};

TEST_F(WalletRemindersTest, OnlyTheChestAndTheDailyGiftScheduleTheirReminders) {
    struct Case {
        BalanceUpdateType type;
        Calls calls;
    };
    const Case cases[] = {
        {BalanceUpdateType::Pick,
         {R"(com/vexa/utils/NotificationUtils.scheduleNotification("Chest unlocked! Ship is waiting for you!", "1200"))"}},
        {BalanceUpdateType::DailyCoins,
         {R"(com/vexa/utils/NotificationUtils.scheduleNotification("Daily coins gift is waiting for you!", "86400"))"}},
        {BalanceUpdateType::Video, {}},
        {BalanceUpdateType::LevelBuy, {}},
    };
    EncryptionManager::storeSecure("balance", "100");
    for (const Case& c : cases) {
        // Clears the calls of the case before; otherwise the Video case would still see the daily
        // gift's call.
        platform().reset();
        User::currentUser()->updateBalance(5, c.type);
        // The printed number tells which of the cases sharing this line failed.
        EXPECT_EQ(platform().recordedCalls(), c.calls) << static_cast<int>(c.type);
    }
}

}  // namespace
