// The session token: stored under "authToken", read back, removed by logout, kept over restarts.
#include "common/manager/core/AuthManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using AuthManagerTest = testing_support::WritableFolderTest;

// Writes and reads the session token through AuthManager and looks at the key-value store beneath
// it for what was really kept. The persistence tests call restart between the write and the
// checks, so a token or a removal that had stayed in memory would not pass.
eng::KeyValueStore& store() {
    return eng::KeyValueStore::instance();
}

// Drops the in-memory store, so that only what was flushed survives.
void restart() {
    eng::KeyValueStore::destroyInstance();
}

TEST_F(AuthManagerTest, AFreshInstallHasNoSession) {
    EXPECT_FALSE(AuthManager::getInstance()->hasActiveSession());
    EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), "");
}

TEST_F(AuthManagerTest, AStoredTokenIsASessionThatSurvivesARestart) {
    AuthManager::getInstance()->setAuthToken("a1b2c3");
    restart();
    EXPECT_EQ(store().getString("authToken"), "a1b2c3");
    EXPECT_TRUE(AuthManager::getInstance()->hasActiveSession());
    EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), "a1b2c3");
}

TEST_F(AuthManagerTest, AnEmptyTokenIsNoSession) {
    AuthManager::getInstance()->setAuthToken("a1b2c3");
    // Storing an empty text over a token ends the session just as a missing one does.
    AuthManager::getInstance()->setAuthToken("");
    EXPECT_FALSE(AuthManager::getInstance()->hasActiveSession());
    EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), "");
}

TEST_F(AuthManagerTest, LogoutDeletesTheTokenForGood) {
    AuthManager::getInstance()->setAuthToken("a1b2c3");
    AuthManager::getInstance()->logout();
    // The removal must have been flushed as well, or the old token would come back from disk here.
    restart();
    // Logout removes the key itself instead of leaving an empty value behind.
    EXPECT_FALSE(store().hasKey("authToken"));
    EXPECT_FALSE(AuthManager::getInstance()->hasActiveSession());
}

// Tokens that cannot go out as a header line: the HTTP client refuses the request (so the
// login that would replace the token fails too), or the token starts a header of its own.
const std::string kUnsendableTokens[] = {
    std::string(AuthManager::kMaxSessionTokenLength + 1, 'a'),
    std::string(1024 * 1024, 'a'),
    "tok\r\nX-Injected: 1",
    "tok\nen",
    std::string("tok\0en", 6),
    "tok\ten",
    "tok\x7f",
};

TEST_F(AuthManagerTest, ATokenThatCannotBeSentIsRefusedAndTheStoredOneStays) {
    AuthManager::getInstance()->setAuthToken("a1b2c3");
    for (const std::string& token : kUnsendableTokens) {
        SCOPED_TRACE(token.substr(0, 12));
        EXPECT_FALSE(AuthManager::isUsableToken(token));
        testing_support::LogCapture log;
        EXPECT_FALSE(AuthManager::getInstance()->setAuthToken(token));
        EXPECT_EQ(log.count("cannot be sent as a header line; refused"), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        restart();
        EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), "a1b2c3");
    }
}

TEST_F(AuthManagerTest, TheLongestSendableTokenIsKept) {
    const std::string longest(AuthManager::kMaxSessionTokenLength, 'z');
    EXPECT_TRUE(AuthManager::getInstance()->setAuthToken(longest));
    restart();
    EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), longest);
}

// One stored by an older version, or by hand: dropped once, never handed out.
TEST_F(AuthManagerTest, AStoredTokenThatCannotBeSentIsDroppedForGood) {
    for (const std::string& token : kUnsendableTokens) {
        SCOPED_TRACE(token.substr(0, 12));
        store().setString("authToken", token);
        testing_support::LogCapture log;
        EXPECT_FALSE(AuthManager::getInstance()->hasActiveSession());
        EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), "");
        EXPECT_EQ(log.count("cannot be sent as a header line; dropped"), 1);
        restart();
        EXPECT_FALSE(store().hasKey("authToken"));
    }
}

}  // namespace
