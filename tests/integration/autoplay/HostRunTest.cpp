// The host program on data folders of players who have come some way. With a wallet nearly empty,
// as after many roads, it closes an undo it cannot pay for and plays the deal to its end, and it
// says in one line, and fails, when the wallet cannot pay for the deal it was asked to play. A
// player who has come as far as the deal asked for keeps the progress and stars of the folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/manager/core/EconomyManager.h"
#include "common/manager/ui/LevelManager.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "model/RoadmapSubLevel.h"
#include "model/User.h"
#include "support/GameDataTest.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// Noon of a day, and the host started a minute later.
constexpr std::int64_t kNow = 1767268800;
const std::string kSameDay = "--start-time " + std::to_string(kNow + 60);

class HostRunTest : public testing_support::GameDataTest {
  protected:
    // Stores a wallet of `coins` in the writable folder, as a first login with these start coins
    // does, and today's daily gift as taken at `now`.
    static void storeWallet(int coins, std::int64_t now) {
        EconomyManager::setStartCoinsCount(coins);
        User::currentUser();
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        store.setInt("lastDailyPickTimestamp", static_cast<int>(now));
        store.flush();
    }

    // Runs the host on the writable folder; its exit status, its output in `output`.
    int runHost(const std::string& arguments) {
        const std::string command = std::string(TEST_BUILD_DIR) + "/host/host --data '" +
                                    eng::Files::instance().writablePath() + "' " + arguments +
                                    " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return -1;
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, read);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output;
};

TEST_F(HostRunTest, AnUndoTheWalletCannotPayIsClosedAndTheDealPlayedToItsEnd) {
    storeWallet(3, kNow);  // less than any undo costs
    EXPECT_EQ(runHost(kSameDay), 0) << output;
    EXPECT_THAT(output, ContainsRegex(
                            "\n  undo closed: the wallet holds 3 coins, the undo costs [0-9]+\n"));
    EXPECT_THAT(output, ContainsRegex("\ngame (won|lost) after [0-9]+ plays"));
}

TEST_F(HostRunTest, ADealTheWalletCannotPayForIsSaidInOneLine) {
    storeWallet(3, kNow);
    EXPECT_EQ(runHost(kSameDay + " --point 7 --sublevel 1"), 1) << output;
    EXPECT_THAT(
        output,
        ContainsRegex("\nhost: the wallet holds 3 coins, deal 2 of [A-Za-z]+ costs [0-9]+\n"));
    EXPECT_THAT(output, Not(HasSubstr("dialog: BuyLevelDialog")));
}

TEST_F(HostRunTest, AFolderThatHasComeAsFarKeepsItsProgressAndStars) {
    storeWallet(500, kNow);
    RoadmapSubLevel wonWithOneStar(0, SubLevelType::Completed, 1, 0);
    LevelManager::getInstance()->updateSubLevel(&wonWithOneStar, 0);  // opens the next deal
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setBool(RoadMapLayer::kFirstLoadKey, false);
    store.flush();
    // One play only, so the deal does not end and the stars stay as they were.
    EXPECT_EQ(runHost(kSameDay + " --point 0 --sublevel 1 --max-plays 1"), 1) << output;
    EXPECT_THAT(output, Not(HasSubstr("progress stored")));
    EXPECT_THAT(output,
                ContainsRegex("\nledger at exit: wallet [0-9]+, point 0, deal 2, price [0-9]+, "
                              "stars 1, "));
}

TEST_F(HostRunTest, AFreshFolderIsGivenTheProgressUpToTheDeal) {
    EXPECT_EQ(runHost(kSameDay + " --point 2 --sublevel 3 --max-plays 1"), 1) << output;
    EXPECT_THAT(output, HasSubstr("\nhost: progress stored up to point 2, deal 4\n"));
    EXPECT_THAT(output, ContainsRegex("\nledger at exit: wallet [0-9]+, point 2, deal 4, "));
}

// A script from the first deal of a city finds the map as a player does who has just completed
// the city before: its souvenir and the ship's voyage to the new city.
TEST_F(HostRunTest, AScriptFromTheFirstDealOfACityFindsItsArrival) {
    const std::string script = eng::Files::instance().writablePath() + "login.txt";
    ASSERT_TRUE(eng::Files::instance().writeText(script, "wait 1\ntap 960 640\nwait 3\n"));
    EXPECT_EQ(runHost(kSameDay + " --point 6 --sublevel 0 --script '" + script + "'"), 0) << output;
    EXPECT_THAT(output, ContainsRegex("\ndialog: GiftDialog: Congratulations! \\| You finished "));
}

}  // namespace
