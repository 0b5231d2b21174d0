// Economy values in the enciphered store and the prices derived from the current deal's price.
#include "common/manager/core/EconomyManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/EncryptionManager.h"
#include "common/manager/ui/LevelManager.h"
#include "engine/platform/KeyValueStore.h"
#include "support/GameDataTest.h"

namespace {

// A derived price joins two sources, the current deal's row in the price table and a coefficient
// in the enciphered store. Tests of derived prices therefore set both, the first through
// setCurrentDealPrice.
class EconomyManagerTest : public testing_support::GameDataTest {
  protected:
    // Sets the price of the current deal (deal 2 on a fresh install) in the price table.
    void setCurrentDealPrice(int price) {
        // The statement below names deal 2 outright, so this stops the helper if the current deal
        // is another one; the changed row would then have no effect on the derived prices.
        ASSERT_EQ(LevelManager::getInstance()->getCurrentSubLevel(), 2);
        DatabaseManager::getInstance()->executeQuery(
            "UPDATE level_cost SET cost = ? WHERE level = 2", {price});
    }
};

TEST_F(EconomyManagerTest, BeforeAnyLoginEveryValueIsZero) {
    // Nothing has been stored yet, and an absent key reads as zero without any special handling by
    // the caller.
    EXPECT_EQ(EconomyManager::getCoinPickupInterval(), 0);
    EXPECT_EQ(EconomyManager::getStartCoinsCount(), 0);
    EXPECT_EQ(EconomyManager::getUndoCoefficient(), 0.0f);
    EXPECT_EQ(EconomyManager::getPickCoinsCount(), 0.0f);
    EXPECT_EQ(EconomyManager::getDailyCoinsCoefficient(), 0.0f);
    EXPECT_EQ(EconomyManager::getRewardedVideoCoinsCount(), 0);
}

TEST_F(EconomyManagerTest, ValuesAreStoredEncipheredAsDecimalText) {
    EconomyManager::setCoinPickupInterval(1200);
    EconomyManager::setStartCoinsCount(150);
    EconomyManager::setUndoCoefficient(0.5f);
    EconomyManager::setPickCoinsCount(7.9f);
    EconomyManager::setDailyCoinsCoefficient(1.25f);
    EconomyManager::setRewardedVideoCoinsCount(40);

    struct Case {
        const char* key;
        const char* text;
    };
    // Fractions are written in their short form, "0.5" and not "0.500000". The text matters
    // because it is what gets enciphered and later parsed.
    const Case cases[] = {
        {"coinPickupInterval", "1200"},    {"startCoinsCount", "150"},
        {"undoCoefficient", "0.5"},        {"pickCoinsCount", "7.9"},
        {"dailyCoinsCoefficient", "1.25"}, {"rewardedVideoCoinsCount", "40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncryptionManager::getSecure(c.key), c.text) << c.key;
        // The raw text under the key must differ from the number, or the setter would have skipped
        // the cipher.
        EXPECT_NE(eng::KeyValueStore::instance().getString(c.key), c.text) << c.key;
    }

    // The values survive a restart: every setter flushed.
    eng::KeyValueStore::destroyInstance();
    EXPECT_EQ(EconomyManager::getCoinPickupInterval(), 1200);
    EXPECT_EQ(EconomyManager::getStartCoinsCount(), 150);
    EXPECT_FLOAT_EQ(EconomyManager::getUndoCoefficient(), 0.5f);
    EXPECT_FLOAT_EQ(EconomyManager::getPickCoinsCount(), 7.9f);
    // The store keeps the fraction, and the cut to whole coins happens only on conversion: 7.9
    // gives 7, not 8.
    EXPECT_EQ(static_cast<int>(EconomyManager::getPickCoinsCount()), 7);
    EXPECT_FLOAT_EQ(EconomyManager::getDailyCoinsCoefficient(), 1.25f);
    EXPECT_EQ(EconomyManager::getRewardedVideoCoinsCount(), 40);
}

TEST_F(EconomyManagerTest, AValueThatIsNotANumberReadsAsZero) {
    // This text deciphers correctly and fails only when read as a number. The plain "0.5" below
    // fails one step earlier, at deciphering, so it gives 0 although it looks like a number.
    EncryptionManager::storeSecure("startCoinsCount", "lots");
    eng::KeyValueStore::instance().setString("undoCoefficient", "0.5");  // plain, not enciphered
    EXPECT_EQ(EconomyManager::getStartCoinsCount(), 0);
    EXPECT_EQ(EconomyManager::getUndoCoefficient(), 0.0f);
}

TEST_F(EconomyManagerTest, DerivedPricesFollowTheCurrentDealsPrice) {
    struct Case {
        float coefficient;
        int price;
        int expected;
    };
    // The expected price is the coefficient times the deal's price with the fraction dropped: 1.5
    // * 12 = 18, and 0.5 * 25 = 12.5 gives 12. With 1e30 the product is far above the int range,
    // where a plain conversion is undefined in C++, so the result is held at INT_MAX.
    const Case cases[] = {
        {0.5f, 25, 12},  // 12.5 truncated
        {1.5f, 0, 0},         {1.5f, 12, 18},
        {2.0f, 25, 50},       {-0.5f, 25, -12},  // truncated toward zero
        {1e30f, 25, INT_MAX},
    };
    for (const Case& c : cases) {
        setCurrentDealPrice(c.price);
        // The undo and daily prices use the same calculation but separate keys, so both
        // coefficients have to be set before either price is compared.
        EconomyManager::setUndoCoefficient(c.coefficient);
        EconomyManager::setDailyCoinsCoefficient(c.coefficient);
        EXPECT_EQ(EconomyManager::getUndoCoinsCount(), c.expected)
            << c.coefficient << " " << c.price;
        EXPECT_EQ(EconomyManager::getDailyCoinsCount(), c.expected)
            << c.coefficient << " " << c.price;
    }
}

TEST_F(EconomyManagerTest, DerivedPricesAreZeroBeforeAnyLogin) {
    // The deal does have a price, but the absent coefficient reads as 0 and makes the product 0.
    EXPECT_EQ(EconomyManager::getUndoCoinsCount(), 0);
    EXPECT_EQ(EconomyManager::getDailyCoinsCount(), 0);
}

}  // namespace
