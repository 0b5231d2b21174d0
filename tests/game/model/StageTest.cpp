// The stage: its card list, its snapshots, and freeing every card of a deal.
#include "model/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ModelTestSupport.h"
#include "model/CardState.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Move.h"
#include "model/ShuffleAdapter.h"
#include "model/State.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"

namespace {

using model_test::findCard;

// Builds a deal from the pattern with `placed` at the given pattern indexes; an empty map gives
// the plain `allCodes` order.
std::vector<CardSuitAndValue> dealOf(const std::map<int, std::string>& placed) {
    return ShuffleAdapter::parseShuffleString(model_test::patternWith(placed).c_str());
}

TEST(Stage, AllCardsComeInPileOrder) {
    // Pattern card 0 (column 0) is an ace that goes up, then one draw.
    Stage stage(dealOf({{0, "AD"}}));
    // Any pile left empty would add nothing to the list and hide a wrong order, so one card goes
    // up and three are drawn first. The `unique_ptr` frees the move record when the test ends.
    std::unique_ptr<Move> up(model_test::playMove(stage, *findCard(stage, "AD"),
                                                  *stage.getFoundation()->getDummyCards()[0]));
    std::unique_ptr<Move> draw(model_test::drawThree(stage));

    // The order is stock, tableau, foundations, waste, with the placeholders of each pile straight
    // after its cards. The waste adds no placeholders.
    std::vector<Card*> expected =
        concateVectors(stage.getDeck()->getCards(), stage.getDeck()->getDummyCards());
    expected = concateVectors(expected, stage.getTable()->getCards());
    expected = concateVectors(expected, stage.getTable()->getDummyCards());
    expected = concateVectors(expected, stage.getFoundation()->getCards());
    expected = concateVectors(expected, stage.getFoundation()->getDummyCards());
    expected = concateVectors(expected, stage.getThreeTuplePile()->getCards());
    std::vector<std::size_t> sizes = {
        stage.getDeck()->getCards().size(), stage.getTable()->getCards().size(),
        stage.getFoundation()->getCards().size(), stage.getThreeTuplePile()->getCards().size()};

    EXPECT_EQ(stage.getAllCards(), expected);
    // The stock gave three cards (24 - 3 = 21) and the tableau one (28 - 1 = 27). With 1 and 3
    // that makes 52.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{21, 27, 1, 3}));
    EXPECT_EQ(stage.getValidCards().size(), 52u);
    for (Card* card : stage.getValidCards()) {
        EXPECT_FALSE(card->isDummy());
    }
}

TEST(Stage, SnapshotOfANewDealHoldsEveryCardAndPlaceholder) {
    Stage stage(dealOf({}));
    // The caller owns the snapshot.
    std::unique_ptr<State> snapshot(takeSnapshot(stage));
    const std::vector<CardState*>& records = snapshot->getCardStates();
    std::vector<Card*> cards = stage.getAllCards();
    // 52 cards and 12 placeholders: 1 for the stock, 7 for the columns and 4 for the foundations.
    ASSERT_EQ(records.size(), 64u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Records follow the order of `getAllCards`, which is why equal indexes can be compared.
        EXPECT_EQ(records[i]->getCard(), cards[i]);
        EXPECT_EQ(records[i]->getLocation(), cards[i]->getLocation());
        EXPECT_EQ(records[i]->getPosition(), cards[i]->getPosition());
        EXPECT_EQ(records[i]->getFaceState(), cards[i]->getFaceState());
    }
}

TEST(Stage, LocationTypesFollowThePiles) {
    Stage stage(dealOf({{0, "AD"}}));
    // One ace goes up and three cards are drawn, so that every pile has a card to ask.
    std::unique_ptr<Move> up(model_test::playMove(stage, *findCard(stage, "AD"),
                                                  *stage.getFoundation()->getDummyCards()[0]));
    stage.getDeck()->pushToThreeTuple(3);
    struct Case {
        Card* card;
        CardLocation expected;
    };
    // `Card::none()` is a real object and not null, so its location type can be read like that of
    // any card.
    const Case cases[] = {
        {stage.getDeck()->getCards().front(), kLocationStock},
        {stage.getThreeTuplePile()->getCards().front(), kLocationWaste},
        {stage.getTable()->getCards().front(), kLocationTableau},
        {findCard(stage, "AD"), kLocationFoundation},
        {Card::none(), kLocationNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.card->getLocationType(), c.expected) << model_test::codeOf(*c.card);
    }
    EXPECT_FALSE(Card::none()->isDummy()) << "a card in no pile is never a placeholder";
}

TEST(Stage, ShortListDealsOnlyTheCardsItHas) {
    std::vector<CardSuitAndValue> deal = dealOf({});
    for (std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{30}}) {
        Stage stage(std::vector<CardSuitAndValue>(deal.begin(), deal.begin() + size));
        // The tableau is filled before the stock: 10 cards all go to the table, and of 30 the
        // table takes 28 and the stock 2.
        EXPECT_EQ(stage.getTable()->getCards().size(), std::min<std::size_t>(size, 28)) << size;
        EXPECT_EQ(stage.getDeck()->getCards().size(), size - stage.getTable()->getCards().size());
        // The 12 placeholders exist even when no card is dealt.
        EXPECT_EQ(stage.getAllCards().size(), size + 12) << size;
    }
}

TEST(Stage, FreesEveryCardOfTheDeal) {
    Card::none();  // made once for the process; keep it out of the count
    // The baseline for both checks below. It is compared again only after the inner block has
    // destroyed the stage and the move records.
    long before = eng::Object::liveCount();
    {
        Stage stage(dealOf({{0, "AD"}}));
        // All 64 cards, placeholders included, are counted objects made by the stage.
        EXPECT_EQ(eng::Object::liveCount(), before + 64);
        // Cards pass through every pile before the stage goes, so each must still be freed exactly
        // once after changing piles. The move records are declared after the stage and are
        // therefore destroyed before it.
        std::unique_ptr<Move> up(model_test::playMove(stage, *findCard(stage, "AD"),
                                                      *stage.getFoundation()->getDummyCards()[0]));
        std::unique_ptr<Move> draw(model_test::drawThree(stage));
        stage.getDeck()->pullFromThreeTuple();
    }
    EXPECT_EQ(eng::Object::liveCount(), before);
}

}  // namespace
