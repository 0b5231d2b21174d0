// The enciphered store: what is written under a key, what reads back, and the number readers.
#include "common/manager/core/EncryptionManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/base/Base64.h"
#include "engine/base/Xxtea.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

using EncryptionManagerTest = testing_support::WritableFolderTest;

// Asks for the instance at each call. A kept reference would dangle after destroyInstance(), which
// the tests use as a restart.
eng::KeyValueStore& store() {
    return eng::KeyValueStore::instance();
}

TEST_F(EncryptionManagerTest, StoresTwoCipherWordsAsTwelveCharactersAndReadsThemBack) {
    EncryptionManager::storeSecure("balance", "120");
    const std::string stored = store().getString("balance");
    // The three bytes of "120" fit one 4-byte word, but XXTEA needs at least two, so the cipher is
    // 8 bytes long. Base64 turns each started group of 3 bytes into 4 characters: 3 groups, 12
    // characters.
    EXPECT_EQ(stored.size(), 12u);
    ASSERT_TRUE(eng::base64::decode(stored).has_value());
    EXPECT_EQ(eng::base64::decode(stored)->size(), 8u);
    // Rules out a value that was merely Base64 encoded and never enciphered.
    EXPECT_NE(stored, eng::base64::encode("120"));
    EXPECT_EQ(EncryptionManager::getSecure("balance"), "120");
}

TEST_F(EncryptionManagerTest, AStoredValueIsFlushedAtOnce) {
    EncryptionManager::storeSecure("startCoinsCount", "500");
    eng::KeyValueStore::destroyInstance();  // a restart without a flush of its own
    EXPECT_EQ(EncryptionManager::getSecure("startCoinsCount"), "500");
}

TEST_F(EncryptionManagerTest, ValuesOfEveryLengthReadBack) {
    // The lengths fall on both sides of a 4-byte word: "1200" fills one exactly, "12345" needs a
    // second, and 1000 digits fill 250. All go under one key, so each value also replaces the one
    // before it.
    const std::string values[] = {
        "0", "-35", "7.9", "1200", "12345", "1234567890123", std::string(1000, '7')};
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        EncryptionManager::storeSecure("coins_pack1", value);
        EXPECT_EQ(EncryptionManager::getSecure("coins_pack1"), value);
    }
}

TEST_F(EncryptionManagerTest, AnEmptyValueIsStoredEmptyAndReadsEmpty) {
    EncryptionManager::storeSecure("balance", "");
    // The key exists although its value is empty, so hasKey is what tells an empty value from one
    // never written; getSecure gives "" for both.
    EXPECT_TRUE(store().hasKey("balance"));
    EXPECT_EQ(store().getString("balance"), "");
    EXPECT_EQ(EncryptionManager::getSecure("balance"), "");
}

TEST_F(EncryptionManagerTest, AValueReadsBackUpToItsFirstZeroByte) {
    // Built from single characters, because a string made from a plain literal would end at the
    // zero byte and the test would store just "12".
    const std::string withZero{'1', '2', '\0', '3', '4'};
    EncryptionManager::storeSecure("balance", withZero);
    EXPECT_EQ(EncryptionManager::getSecure("balance"), "12");
}

TEST_F(EncryptionManagerTest, TextsThatDoNotDecipherReadAsEmpty) {
    EncryptionManager::storeSecure("balance", "120");
    const std::string good = store().getString("balance");
    std::string tampered = good;
    // Picks another letter whatever the first one is, and stays within the Base64 alphabet. The
    // text therefore still decodes to 8 bytes and fails only at deciphering.
    tampered[0] = tampered[0] == 'A' ? 'B' : 'A';
    const eng::xxtea::Key otherKey =
        eng::xxtea::keyFromText("00000000-1111-2222-3333-444444444444");
    // The texts fail at different stages: some are not Base64, "MTIw" decodes to 3 bytes where a
    // cipher needs at least 8, and the last ones have the right form but do not decipher under the
    // game's key. The caller sees the same empty text for each.
    const std::string texts[] = {
        "120",           // plain text written by something else: not Base64
        "MTIw",          // Base64 of "120": one word, not a cipher block
        "not base64!",   // outside the alphabet
        good + "\n",     // a line break is not Base64
        tampered,        // one changed character garbles the whole block
        "AAAAAAAAAAA=",  // eight zero bytes
        eng::base64::encode(eng::xxtea::encrypt("120", otherKey)),  // another key's cipher
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        store().setString("balance", text);
        EXPECT_EQ(EncryptionManager::getSecure("balance"), "");
    }
    EXPECT_EQ(EncryptionManager::getSecure("never_written"), "");
}

// One stored text with its reading as int and as float. They differ where the text has a fraction
// or lies outside the int range.
struct NumberCase {
    const char* stored;  // null: the key is absent
    int asInt;
    float asFloat;
};

TEST_F(EncryptionManagerTest, NumberReadersTakeTheLeadingNumberAndZeroForAnythingElse) {
    // Reading stops at the first character that does not continue the number: "12ab" gives 12, and
    // "7.9" gives 7 as an int. 99999999999 is above 2147483647, so the int is held at INT_MAX
    // while the float keeps the magnitude.
    const NumberCase cases[] = {
        {nullptr, 0, 0.0f},
        {"", 0, 0.0f},
        {"120", 120, 120.0f},
        {"7.9", 7, 7.9f},
        {"-30", -30, -30.0f},
        {"12ab", 12, 12.0f},
        {"abc", 0, 0.0f},
        {"99999999999", INT_MAX, 99999999999.0f},
        {"-99999999999", INT_MIN, -99999999999.0f},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(absent)");
        // Clears the value of the case before, so that the null case really finds no key.
        store().deleteKey("undoCoefficient");
        if (c.stored != nullptr)
            EncryptionManager::storeSecure("undoCoefficient", c.stored);
        // The fallbacks are for a failing read only: they never show here.
        EXPECT_EQ(EncryptionManager::getSecureInt("undoCoefficient", 1), c.asInt);
        EXPECT_FLOAT_EQ(EncryptionManager::getSecureFloat("undoCoefficient", 1.0f), c.asFloat);
    }
}

TEST_F(EncryptionManagerTest, APlainNumberWrittenBySomethingElseReadsAsZero) {
    store().setString("levelWinCoefficient", "2");
    // The plain "2" does not decipher, so it becomes empty text and then 0. Neither the 2 nor the
    // fallback 1 comes back.
    EXPECT_EQ(EncryptionManager::getSecureInt("levelWinCoefficient", 1), 0);
    EXPECT_FLOAT_EQ(EncryptionManager::getSecureFloat("levelWinCoefficient", 1.0f), 0.0f);
}

}  // namespace
