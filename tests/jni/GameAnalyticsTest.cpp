// A won game's analytics event crossing into the Java stand-in: the first win of a deal sends
// its country, city and deal numbers; a later win of the same deal sends nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "support/GameSceneTest.h"

namespace {

// Wins the same deal twice for each parameter row and compares everything Java was sent after each
// win. The fixture fixes the economy and the only deal, win() plays that deal through to its
// dialog, and the test body reads the recorded calls. The recorder is one shared instance, so it
// is emptied before each win; without the second reset the first win's call would still be listed.
struct FirstWin {
    const char* name;
    int point, subLevel;
    // In these rows the last digit is subLevel + 1, and the first two equal point / 5 + 1 and
    // point % 5 + 1: point 7, subLevel 2 gives "233".
    const char* event;
};

// Test names show the case's name.
void PrintTo(const FirstWin& c, std::ostream* out) {
    *out << c.name;
}

class GameAnalyticsTest : public testing_support::GameSceneTest,
                          public ::testing::WithParamInterface<FirstWin> {
  protected:
    // The reset comes after the base SetUp so that calls made there stay out of the list, which is
    // compared as a whole.
    void SetUp() override {
        GameSceneTest::SetUp();
        jni_testing::JavaPlatform::instance().reset();
        setEconomy(1000, 0.5f, 2);
        useOnlyDeal(testing_support::kFinishDeal);
    }

    void win() {
        startGame(GetParam().point, GetParam().subLevel);
        playFinishDealUntilLastMove();
        finishByLastMove();
        settle();
        ASSERT_NE(shown<CompleteGameDialog>(), nullptr);
    }
};

TEST_P(GameAnalyticsTest, OnlyTheFirstWinOfADealIsReported) {
    reachSubLevel(GetParam().point, GetParam().subLevel);
    win();
    EXPECT_EQ(
        jni_testing::JavaPlatform::instance().recordedCalls(),
        std::vector<std::string>{
            std::string("com/vexa/appsflyer/AppsFlyerManager.sendLevelCompleteStatistics(\"") +
            GetParam().event + "\")"});
    ASSERT_TRUE(tapButton("Next"));

    jni_testing::JavaPlatform::instance().reset();
    win();
    EXPECT_EQ(jni_testing::JavaPlatform::instance().recordedCalls(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Deals, GameAnalyticsTest,
                         ::testing::Values(FirstWin{"Athens1", 0, 0, "111"},
                                           FirstWin{"Manchester3", 7, 2, "233"},
                                           FirstWin{"Watamu5", 24, 4, "555"}),
                         [](const ::testing::TestParamInfo<FirstWin>& param) {
                             // gtest appends this to the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

}  // namespace
