// Undo records: a draw, a run move and a waste move are each put back exactly.
#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Move.h"
#include "model/ShuffleAdapter.h"
#include "model/Stage.h"
#include "model/State.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"

namespace {

using model_test::codeOf;

// Column tops TD (column 0), 9S (1), 8H (2), 7C (3), JC (4); the first draw is KH ? KS, the second
// 6D 2S AS.
class UndoTest : public ::testing::Test {
  protected:
    // Checks undo on a whole stage dealt from a fixed pattern. play() and draw() append the Move
    // they get to moves, and undoTo() undoes the last one, drops it and compares the whole board
    // with a record taken earlier. Steps are therefore undone last first, and a record has to be
    // taken just before the step it belongs to. The members depend on their order: the pattern
    // feeds the stage, and the stage supplies the cards.
    const std::string pattern = model_test::patternWith({{0, "TD"},
                                                         {7, "9S"},
                                                         {13, "8H"},
                                                         {18, "7C"},
                                                         {22, "JC"},
                                                         {28, "KH"},
                                                         {30, "KS"},
                                                         {31, "6D"},
                                                         {32, "2S"},
                                                         {33, "AS"}});
    // The fixed indices 0, 7, 13, 18 and 22 grow by 7, 6, 5 and 4, because each dealt row is one
    // column shorter than the last. They are the first cards of their rows and so the tops of
    // columns 0 to 4. The deal uses 28 cards, which makes 28 to 30 the first draw and 31 to 33 the
    // second.
    Stage stage{ShuffleAdapter::parseShuffleString(pattern.c_str())};
    const std::vector<Card*> cards = stage.getAllCards();
    // Declared after the stage, so records still held when a test ends are destroyed before the
    // stage is.
    std::vector<std::unique_ptr<Move>> moves;

    Card& card(const char* code) { return *model_test::findCard(stage, code); }
    Card& foundationPile(int pile) { return *stage.getFoundation()->getDummyCards()[pile]; }
    void play(const char* moving, Card& target) {
        moves.emplace_back(model_test::playMove(stage, card(moving), target));
        // A failed ASSERT here returns from play() only; the calling test carries on.
        ASSERT_NE(moves.back(), nullptr);
    }
    void draw() { moves.emplace_back(model_test::drawThree(stage)); }
    model_test::BoardRecord board() const { return model_test::recordBoard(cards, stage); }
    // Undoes the last move and checks the board is `expected` again.
    void undoTo(const model_test::BoardRecord& expected) {
        moves.back()->undo();
        moves.pop_back();
        EXPECT_EQ(model_test::describeDifference(expected, board()), "");
    }
    std::vector<std::string> wasteCodes() const {
        return model_test::codesOf(stage.getThreeTuplePile()->getCards());
    }
};

TEST_F(UndoTest, DrawPutsTheThreeCardsBackAndTheNextDrawRepeatsIt) {
    draw();
    std::vector<Card*> firstGroup = stage.getThreeTuplePile()->getCards();
    model_test::BoardRecord beforeSecondDraw = board();
    draw();
    std::vector<std::string> secondDraw = wasteCodes();

    undoTo(beforeSecondDraw);

    // The stock starts with 52 - 28 = 24 cards, and only the first draw is still out.
    EXPECT_EQ(stage.getDeck()->getCards().size(), 21u);
    for (Card* card : firstGroup) {
        EXPECT_EQ(card->getFaceState(), kFaceUp) << codeOf(*card);
    }
    for (Card* card : stage.getDeck()->getCards()) {
        EXPECT_EQ(card->getFaceState(), kFaceDown);
    }
    draw();
    // The comparison covers all six waste cards, so the second group must come back with the same
    // cards in the same order.
    EXPECT_EQ(wasteCodes(), secondDraw);
}

TEST_F(UndoTest, RunMoveIsUndoneCardByCardAndTheUncoveredCardTurnsBackDown) {
    play("8H", card("9S"));
    play("7C", card("8H"));
    // This is the dealt card at row 0 of column 1. The run 9S 8H 7C on it takes rows 1 to 3, and
    // the same rows again once it lies on TD in column 0.
    Card& underRun = *card("9S").getCardUnder();
    ASSERT_EQ(underRun.getFaceState(), kFaceDown);
    model_test::BoardRecord beforeRunMove = board();

    play("9S", card("TD"));
    EXPECT_EQ(underRun.getFaceState(), kFaceUp);
    EXPECT_EQ(card("7C").getPosition(), (Position{0, 3}));

    undoTo(beforeRunMove);
    EXPECT_EQ(underRun.getFaceState(), kFaceDown);
    EXPECT_EQ(card("7C").getPosition(), (Position{1, 3}));
}

TEST_F(UndoTest, EachMoveOfASequenceIsUndoneToTheBoardBeforeIt) {
    std::vector<model_test::BoardRecord> before;
    // Records the board before acting, so that before and moves grow together and can be emptied
    // together from the back.
    auto step = [&](auto&& act) {
        before.push_back(board());
        act();
    };
    step([&] { play("8H", card("9S")); });
    step([&] { play("7C", card("8H")); });
    step([&] { play("9S", card("TD")); });
    step([&] { play("TD", card("JC")); });  // a run of four; column 0 is empty
    step([&] { draw(); });
    // KS is the last card of the first draw and so the movable one, and column 0 has just been
    // emptied for it.
    step([&] { play("KS", *stage.getTable()->getDummyCards()[0]); });
    EXPECT_EQ(card("KS").getPosition(), (Position{0, 0}));
    while (!moves.empty()) {
        undoTo(before.back());
        before.pop_back();
    }
}

TEST_F(UndoTest, WasteCardFirstOfItsGroupReopensThePreviousGroupUntilUndone) {
    draw();
    draw();
    std::vector<Card*> waste = stage.getThreeTuplePile()->getCards();
    std::vector<Card*> firstGroup(waste.begin(), waste.begin() + 3);
    auto firstGroupFaces = [&] {
        std::vector<CardFaceState> faces;
        for (Card* c : firstGroup) {
            faces.push_back(c->getFaceState());
        }
        return faces;
    };
    const std::vector<CardFaceState> covered(3, kFaceDown);

    // Only the top waste card can move, so the second group 6D 2S AS has to leave from its end:
    // AS, then 2S, then 6D.
    play("AS", foundationPile(0));  // third card of its group
    EXPECT_EQ(firstGroupFaces(), covered);
    play("2S", card("AS"));  // second card
    EXPECT_EQ(firstGroupFaces(), covered);
    model_test::BoardRecord beforeFirstOfGroup = board();

    play("6D", card("7C"));
    EXPECT_EQ(firstGroupFaces(), std::vector<CardFaceState>(3, kFaceUp));
    // With its group face up again, KS is the top of the waste and can be played.
    EXPECT_TRUE(stage.getThreeTuplePile()->canMoveCard(card("KS")));

    // Undoes the 6D move alone; AS and 2S stay on the foundation, so 6D is the last waste card
    // again.
    undoTo(beforeFirstOfGroup);
    EXPECT_EQ(stage.getThreeTuplePile()->getCards().back(), &card("6D"));
    EXPECT_EQ(firstGroupFaces(), covered);
}

}  // namespace
