// Whole deals of the generated catalogue, taken across its complexities, played to their end
// through touches alone by the board player: each ends won or lost, with its result shown and its
// game log written; a deal of complexity 1 is one the player wins in its own order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "autoplay/BoardPlayer.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "model/Foundation.h"
#include "model/Stage.h"
#include "support/GameSceneTest.h"

namespace {

using testing_support::rowsAsText;

constexpr int kDealsPlayed = 30;

class WholeDealsTest : public testing_support::GameSceneTest {};

TEST_F(WholeDealsTest, TheBoardPlayerFinishesEveryDealAndWinsSome) {
    setEconomy(100000, 0.5f, 2);
    struct Deal {
        std::string id;
        std::string complexity;
        std::string pattern;
    };
    std::vector<Deal> catalogue;
    for (const std::string& row :
         rowsAsText("SELECT id, complexity, pattern FROM shuffle ORDER BY id")) {
        std::istringstream fields(row);
        Deal deal;
        fields >> deal.id >> deal.complexity >> deal.pattern;
        catalogue.push_back(deal);
    }
    ASSERT_GE(catalogue.size(), static_cast<std::size_t>(kDealsPlayed));

    int won = 0;
    for (int i = 0; i < kDealsPlayed; ++i) {
        // Evenly across the catalogue, which is ordered by complexity.
        const Deal& deal = catalogue[catalogue.size() * static_cast<std::size_t>(i) / kDealsPlayed];
        SCOPED_TRACE("deal " + deal.id + " of complexity " + deal.complexity);
        useOnlyDeal(deal.pattern, std::stoi(deal.id));
        openGame(0, 1);
        const autoplay::GameResult result = autoplay::playToEnd(*layer, loop);
        ASSERT_NE(result.outcome, autoplay::Outcome::Unfinished) << result.plays << " plays";
        ASSERT_NE(shown<CompleteGameDialog>(), nullptr);
        const bool win = result.outcome == autoplay::Outcome::Won;
        won += win ? 1 : 0;
        if (deal.complexity == "1") {
            EXPECT_TRUE(win);
        }
        const std::vector<std::string> log =
            rowsAsText("SELECT shuffle_id, status FROM game_statistic ORDER BY id DESC LIMIT 1");
        EXPECT_EQ(log, std::vector<std::string>{deal.id + (win ? " win" : " lose")});
        ASSERT_TRUE(tapButton("Next"));
        ASSERT_EQ(eng::Director::instance().getRunningScene(), mapScene);
    }
    EXPECT_GT(won, 0) << "of " << kDealsPlayed;
    EXPECT_LT(won, kDealsPlayed) << "the hardest deals beat the board player";
}

}  // namespace
