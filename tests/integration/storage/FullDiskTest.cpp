// The game's writes on a full disk: the database's queues and catalogue and the profile picture
// each report the failure, keep what they held, and take the next write once there is room.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/core/StatisticsManager.h"
#include "common/utils/CommonUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "model/BalanceUpdateType.h"
#include "model/GameStatistic.h"
#include "model/User.h"
#include "support/GameDataTest.h"
#include "support/LogCapture.h"
#include "support/MainThreadPump.h"
#include "support/SmallFilesystem.h"
#include "support/StoredDealsReply.h"
#include "support/TestPng.h"
#include "vexa/facebook/PhotoLoader.h"
#include "vexa/utils/FileUtils.h"

namespace {

using testing_support::LogCapture;
using testing_support::Reply;
using testing_support::rowsAsText;
using Texts = std::vector<std::string>;

const char* const kDatabaseFull = "[DB] Query Failed, error: 13 \"database or disk is full\"";
constexpr double kPatience = 20.0;  // real seconds a network test waits at most

GameStatistic* game(int i) {
    return GameStatistic::create(0, 500 + i, 1 + i % 4, "win", 1767225600 + i, 1767225660 + i, i, 0,
                                 0, 10 * i);
}

Texts queuedGames() {
    return rowsAsText("SELECT id, shuffle_id, coins_earned FROM game_statistic ORDER BY id");
}

Texts queuedTransactions() {
    return rowsAsText("SELECT id, amount, type FROM balance_transaction ORDER BY id");
}

Texts catalogue() {
    return rowsAsText("SELECT id, complexity, pattern FROM shuffle ORDER BY rowid");
}

Texts integrity() {
    return rowsAsText("PRAGMA integrity_check");
}

// The PNG file bytes of a picture `width` pixels wide and one high, of noise that does not
// compress: its file takes about 4 bytes a pixel.
std::string picture(int width) {
    testing_support::PngPicture source;
    source.width = width;
    unsigned noise = 12345;
    for (int i = 0; i < width * 4; ++i) {
        noise = noise * 1103515245u + 12345u;
        source.rows.push_back(static_cast<std::uint8_t>(noise >> 16));
    }
    const std::vector<std::uint8_t> bytes = testing_support::encodeTestPng(source);
    return std::string(bytes.begin(), bytes.end());
}

class FullDiskTest : public testing_support::GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        if (!disk_.isMounted()) {
            GTEST_SKIP() << "no small filesystem: " << disk_.unavailableReason();
        }
        startBackend();
        // The packaged database is copied in while there is room.
        ASSERT_EQ(integrity(), Texts{"ok"});
    }

    testing_support::SmallFilesystem disk_{writable_.folder().path(), 512 * 1024};
};

TEST_F(FullDiskTest, QueuedGamesAndCoinsStayWholeAndTheNextWriteTakesOnceThereIsRoom) {
    StatisticsManager* statistics = StatisticsManager::getInstance();
    statistics->addStatistic(game(1));
    statistics->addStatistic(game(2));
    User::currentUser()->updateBalance(40, BalanceUpdateType::DailyCoins);
    const Texts games = queuedGames();
    const Texts transactions = queuedTransactions();
    ASSERT_EQ(games.size(), 2u);
    ASSERT_EQ(transactions.size(), 1u);

    ASSERT_TRUE(disk_.fill());
    LogCapture log;
    statistics->addStatistic(game(3));
    User::currentUser()->updateBalance(-15, BalanceUpdateType::LevelBuy);
    EXPECT_EQ(log.count(kDatabaseFull), 2);
    EXPECT_EQ(queuedGames(), games);
    EXPECT_EQ(queuedTransactions(), transactions);
    EXPECT_EQ(integrity(), Texts{"ok"});
    EXPECT_EQ(User::currentUser()->getBalance(), 25);

    disk_.release();
    statistics->addStatistic(game(4));
    User::currentUser()->updateBalance(5, BalanceUpdateType::Pick);
    // A row the full database refused is gone, as the queues have it; the rest is all there.
    EXPECT_EQ(queuedGames().size(), 3u);
    EXPECT_EQ(queuedTransactions().size(), 2u);
    backend.on("POST", "/save_game_log", Reply::json(200, R"({"status":"OK"})"));
    statistics->dispatchStatisticsToRemote(recordOutcome());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome, true);
    ASSERT_EQ(backend.requestCount(), 1u);
    const std::string sent = backend.requests()[0].body;
    for (int i : {1, 2, 4}) {
        EXPECT_NE(sent.find(string_format("\"shuffle_id\":%d", 500 + i)), std::string::npos) << i;
    }
    EXPECT_EQ(sent.find("\"shuffle_id\":503"), std::string::npos);

    // The balance changed on the full disk reached the file with the next change.
    DatabaseManager::destroyInstance();
    eng::KeyValueStore::destroyInstance();
    EXPECT_EQ(User::currentUser()->getBalance(), 30);
    EXPECT_EQ(integrity(), Texts{"ok"});
}

TEST_F(FullDiskTest, ACatalogueReplacementThatRunsOutOfRoomAnywhereKeepsTheOldOneWhole) {
    backend.on("GET", "/shuffles_per_complexity",
               Reply::json(200, testing_support::storedDealsReply(3, 7001, 3)));
    const Texts before = catalogue();
    ASSERT_GT(before.size(), 3u);
    bool failed = false;
    bool replaced = false;
    // From no room at all to room for the whole replacement, a page at a time; the first
    // download that fits replaces the catalogue.
    for (std::size_t room = 0; !replaced && room <= 256 * 1024; room += 4096) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(disk_.fill(room));
        LogCapture log;
        ShuffleManager::getInstance()->updateFromRemote(recordOutcome());
        ASSERT_TRUE(waitForOutcome());
        disk_.release();
        ASSERT_EQ(integrity(), Texts{"ok"});
        const Texts now = catalogue();
        if (*outcome) {
            ASSERT_EQ(now.size(), 3u);
            EXPECT_EQ(now[0].substr(0, 7), "7001 3 ");
        } else {
            EXPECT_EQ(now, before);
            EXPECT_GE(log.count(kDatabaseFull), 1);
        }
        failed = failed || !*outcome;
        replaced = *outcome;
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(replaced);
}

TEST_F(FullDiskTest, AProfilePictureThatCannotBeWrittenLeavesTheEarlierOneWhole) {
    auto* loader = new vexa::facebook::PhotoLoader();
    loader->setGraphHost(backend.baseUrl());
    Texts announced;
    eng::EventDispatcher& events = eng::Director::instance().getEventDispatcher();
    eng::EventListener* listener = events.addCustomEventListener(
        vexa::facebook::PhotoLoaderLoadedNotification,
        [&announced](eng::CustomEvent*) { announced.push_back("loaded"); });
    LogCapture log;
    auto downloadWidth = [&](int width) {
        backend.on("GET", "/42/picture", Reply::json(200, picture(width)));
        const int answers = log.count("PhotoLoader::httpCallback, code = 200");
        loader->download("42", 50);
        return testing_support::pumpMainThreadUntil(
            [&] { return log.count("PhotoLoader::httpCallback, code = 200") > answers; },
            kPatience);
    };
    const std::string path = vexa::utils::FileUtils::getDocumentPath("facebook-images/42.png");

    ASSERT_TRUE(downloadWidth(3));
    ASSERT_EQ(announced.size(), 1u);
    ASSERT_TRUE(disk_.fill());
    // Larger than the earlier picture's file: it cannot fit where that one lies.
    ASSERT_TRUE(downloadWidth(3000));
    EXPECT_EQ(log.count("FileUtils::createFile - "), 1);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(eng::Files::instance().readText(path), picture(3));
    EXPECT_FALSE(eng::Files::instance().isFileExist(path + ".part"));
    eng::Texture* texture = loader->loadTexture("42");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);

    disk_.release();
    ASSERT_TRUE(downloadWidth(3000));
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_EQ(eng::Files::instance().readText(path), picture(3000));
    events.removeEventListener(listener);
    loader->release();
}

}  // namespace
