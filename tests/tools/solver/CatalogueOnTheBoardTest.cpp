// Every deal of the packaged catalogue won on the real play scene: its solution from the table
// played through touches at window coordinates, as a player plays it, up to the win, with the
// stars and coins the game gives for a win without undo or hint. One test per deal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/BoardPlayer.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/platform/KeyValueStore.h"
#include "model/Card.h"
#include "model/Foundation.h"
#include "model/Stage.h"
#include "model/User.h"
#include "solver/CatalogueTable.h"
#include "solver/Notation.h"
#include "solver/StageReplay.h"
#include "support/GameSceneTest.h"
#include "view/CardView.h"

namespace {

using solver::Step;

// Point 7 (a city of the UK), deal 3: its price is 10 × 8 + 2 × 2 coins, paid back twice over.
constexpr int kPoint = 7;
constexpr int kSubLevel = 2;
constexpr int kPrice = 84;
constexpr int kWinCoefficient = 2;
constexpr int kFramesForTheFinish = 120;

struct PackagedDeal {
    int id = 0;  // its id in the packaged database: the table's line order from 1
    solver::CatalogueEntry entry;
};

std::vector<PackagedDeal> packagedDeals() {
    std::vector<PackagedDeal> deals;
    for (const solver::CatalogueEntry& entry : solver::readCatalogueFile(GAME_DEAL_TABLE))
        deals.push_back({static_cast<int>(deals.size()) + 1, entry});
    return deals;
}

void PrintTo(const PackagedDeal& deal, std::ostream* out) {
    *out << deal.entry.pattern;
}

class CatalogueOnTheBoardTest : public testing_support::GameSceneTest,
                                public ::testing::WithParamInterface<PackagedDeal> {
  protected:
    CardView* viewOfCard(const Card* card) const {
        for (CardView* view : layer->getCardViews()) {
            if (view->getCard() == card)
                return view;
        }
        return nullptr;
    }

    // The touches of a step, as the board player makes them: a double tap sends a card up, a
    // drag from the card's visible strip to its target's moves it (with its run), a tap on
    // the stock draws or redeals.
    autoplay::Play playOf(const Step& step) const {
        using Kind = autoplay::Play::Kind;
        const Stage& stage = *layer->getStage();
        switch (step.kind) {
            case Step::Kind::Draw:
                return {Kind::Draw, stockView()};
            case Step::Kind::Redeal:
                return {Kind::Redeal, stockView()};
            case Step::Kind::WasteToFoundation:
                return {Kind::ToFoundation, viewOfCard(solver::wasteTopOf(stage))};
            case Step::Kind::TableauToFoundation:
                return {Kind::ToFoundation, viewOfCard(solver::columnTopOf(stage, step.from))};
            case Step::Kind::WasteToTableau:
                return {Kind::Drag, viewOfCard(solver::wasteTopOf(stage)),
                        viewOfCard(solver::columnTopOf(stage, step.to))};
            case Step::Kind::TableauToTableau:
                return {Kind::Drag, viewOfCard(solver::columnCardOf(stage, step.from, step.row)),
                        viewOfCard(solver::columnTopOf(stage, step.to))};
            case Step::Kind::FoundationToTableau:
                return {Kind::Drag, viewOfCard(solver::pileTopOf(stage, step.from)),
                        viewOfCard(solver::columnTopOf(stage, step.to))};
        }
        return {Kind::Draw, stockView()};
    }

    // Cards by pile and slot, face up or down: the same for the game's board and the replay's.
    static std::vector<std::string> slotsOf(const Stage& stage) {
        std::vector<std::string> slots;
        for (const Card* card : stage.getValidCards()) {
            slots.push_back(
                std::to_string(card->getSuit()) + "/" + std::to_string(card->getValue()) + " " +
                std::to_string(card->getLocationType()) + " " +
                std::to_string(card->getPosition().x) + "," +
                std::to_string(card->getPosition().y) + " " + std::to_string(card->getFaceState()));
        }
        return slots;
    }
};

TEST_P(CatalogueOnTheBoardTest, ItsSolutionWinsThroughTouches) {
    const PackagedDeal& deal = GetParam();
    setEconomy(1000, 0.5f, kWinCoefficient);
    useOnlyDeal(deal.entry.pattern, deal.id);
    reachSubLevel(kPoint, kSubLevel);
    const int before = User::currentUser()->getBalance();
    startGame(kPoint, kSubLevel);

    const std::vector<Step> steps = solver::parseSteps(deal.entry.solution);
    solver::StageReplay expected(deal.entry.pattern);
    autoplay::BoardPlayer player(*layer);
    std::size_t played = 0;
    while (played < steps.size() && shown<CompleteGameDialog>() == nullptr) {
        const Step& step = steps[played++];
        SCOPED_TRACE("move " + std::to_string(played) + " " + solver::textOf(step));
        const autoplay::Play play = playOf(step);
        ASSERT_NE(play.card, nullptr);
        ASSERT_TRUE(play.kind != autoplay::Play::Kind::Drag || play.target != nullptr);
        player.perform(play, loop);
        expected.play(step);
        if (shown<CompleteGameDialog>() == nullptr) {
            ASSERT_EQ(slotsOf(*layer->getStage()), slotsOf(expected.stage()));
        }
    }
    loop.runUntil([this] { return shown<CompleteGameDialog>() != nullptr; }, kFramesForTheFinish);
    ASSERT_NE(shown<CompleteGameDialog>(), nullptr) << "after " << played << " moves";
    settle();
    EXPECT_EQ(layer->getStage()->getFoundation()->getCards().size(), 52u);
    EXPECT_EQ(eng::KeyValueStore::instance().getInt("roadmap_" + std::to_string(kPoint) +
                                                    "_sublevel_point_" + std::to_string(kSubLevel) +
                                                    "_stars"),
              3)
        << "no undo, no hint";
    EXPECT_TRUE(showsText(std::to_string(kPrice * kWinCoefficient)));
    EXPECT_EQ(User::currentUser()->getBalance(), before + kPrice * kWinCoefficient)
        << "the deal was paid for on the road map, not here";
}

INSTANTIATE_TEST_SUITE_P(Packaged, CatalogueOnTheBoardTest, ::testing::ValuesIn(packagedDeals()),
                         [](const ::testing::TestParamInfo<PackagedDeal>& param) {
                             return "Complexity" + std::to_string(param.param.entry.complexity) +
                                    "Deal" + std::to_string(param.param.id);
                         });

}  // namespace
