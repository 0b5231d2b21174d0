// The coin-pack sizes: set from the login reply's "coins_packs", kept enciphered per product id.
#include "vexa/inapp/IAPManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/manager/core/EncryptionManager.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

using IAPManagerTest = testing_support::WritableFolderTest;

// Checks how coin-pack sizes travel from a login reply to a later lookup. updatePackCosts turns
// each value into whole coins and stores it enciphered in the key-value store under its product
// id; getPackCoinsCount deciphers it again and gives 0 where nothing usable is stored. The tests
// share that store, kept in the fixture's writable folder.
TEST_F(IAPManagerTest, APackHasNoCoinsBeforeAnyLoginReply) {
    EXPECT_EQ(IAPManager::getPackCoinsCount("coins_pack3"), 0);
}

TEST_F(IAPManagerTest, TheReplysPackSizesAreStoredEncipheredUnderTheirProductIds) {
    IAPManager::updatePackCosts({{"coins_pack1", 100}, {"coins_pack3", 500}});
    EXPECT_EQ(IAPManager::getPackCoinsCount("coins_pack1"), 100);
    EXPECT_EQ(IAPManager::getPackCoinsCount("coins_pack3"), 500);
    // Deciphering gives "500" while the raw entry under the same key differs, so the number is not
    // stored as plain text.
    EXPECT_EQ(EncryptionManager::getSecure("coins_pack3"), "500");
    EXPECT_NE(eng::KeyValueStore::instance().getString("coins_pack3"), "500");

    eng::KeyValueStore::destroyInstance();  // a restart reads what was flushed
    EXPECT_EQ(IAPManager::getPackCoinsCount("coins_pack3"), 500);
}

TEST_F(IAPManagerTest, ALaterReplyLeavesThePacksItDoesNotNameAlone) {
    IAPManager::updatePackCosts({{"coins_pack1", 100}, {"coins_pack2", 250}});
    IAPManager::updatePackCosts({{"coins_pack2", 300}});
    EXPECT_EQ(IAPManager::getPackCoinsCount("coins_pack1"), 100);
    EXPECT_EQ(IAPManager::getPackCoinsCount("coins_pack2"), 300);
}

TEST_F(IAPManagerTest, EachKindOfValueIsReadAsWholeCoins) {
    struct Case {
        const char* name;
        eng::Variant value;
        int coins;
    };
    // Fractions are cut, not rounded (99.9 gives 99), numbers outside the int range stop at its
    // ends, and text counts up to its first non-digit. Negative sizes are kept as they are.
    const Case cases[] = {
        {"integer", 1200, 1200},
        {"fraction", 99.9, 99},
        {"negative", -5, -5},
        {"beyond the int range", 1e12, INT_MAX},
        {"below the int range", -1e12, INT_MIN},
        {"text", "750 coins", 750},
        {"text without a number", "many", 0},
        {"boolean", true, 1},
        {"null", eng::Variant(), 0},
        {"array", eng::VariantList{5}, 0},
    };
    for (const Case& c : cases) {
        // The same id is overwritten in each round, so null after true must turn 1 into 0: a null
        // is stored as 0 and not skipped.
        IAPManager::updatePackCosts({{"coins_pack4", c.value}});
        EXPECT_EQ(IAPManager::getPackCoinsCount("coins_pack4"), c.coins) << c.name;
    }
}

TEST_F(IAPManagerTest, AnUnreadableStoredValueGivesNoCoins) {
    // Written past the encryption, so deciphering fails and the lookup falls back to 0.
    eng::KeyValueStore::instance().setString("coins_pack5", "not enciphered");
    EXPECT_EQ(IAPManager::getPackCoinsCount("coins_pack5"), 0);
}

}  // namespace
