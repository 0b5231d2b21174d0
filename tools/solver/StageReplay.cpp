// The checks come first, as the play layer's touch handling asks them before it moves a card.
#include "solver/StageReplay.h"

#include "model/Card.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Move.h"
#include "model/ShuffleAdapter.h"
#include "model/Stage.h"
#include "model/State.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"

namespace solver {
namespace {

// Plays written steps on the rules model and refuses those it does not allow. Each step is
// resolved to a card and a target through the lookup functions, then moveCard asks the model's own
// checks before carrying it out. Draws and redeals go straight to the stock after a check of
// whether it is empty. The stage keeps the position between steps, so they must be played in order
// from the deal.
constexpr int kDrawn = 3;

// The card of a pile at (x, any y) with nothing on it, else the placeholder x when it is free.
Card* topOf(const std::vector<Card*>& cards, const std::vector<Card*>& placeholders, int x) {
    // Real cards are searched first; the placeholder is returned only when nothing lies on it,
    // which means the column or pile is empty.
    for (Card* card : cards) {
        if (card->getPosition().x == x && card->getCardAbove() == nullptr)
            return card;
    }
    for (Card* placeholder : placeholders) {
        if (placeholder->getPosition().x == x && placeholder->getCardAbove() == nullptr)
            return placeholder;
    }
    return nullptr;
}

}  // namespace

Card* wasteTopOf(const Stage& stage) {
    const std::vector<Card*> waste = stage.getThreeTuplePile()->getCards();
    return waste.empty() ? nullptr : waste.back();
}

Card* columnTopOf(const Stage& stage, int column) {
    const Table& tableau = *stage.getTable();
    // For an empty column this is its placeholder, which can serve as a target but which moveCard
    // refuses as a card to move.
    return topOf(tableau.getCards(), tableau.getDummyCards(), column);
}

Card* pileTopOf(const Stage& stage, int pile) {
    const Foundation& foundations = *stage.getFoundation();
    return topOf(foundations.getCards(), foundations.getDummyCards(), pile);
}

Card* columnCardOf(const Stage& stage, int column, int row) {
    // Only real cards are searched, so a row beyond the column's end gives null, not a
    // placeholder.
    for (Card* card : stage.getTable()->getCards()) {
        if (card->getPosition().x == column && card->getPosition().y == row)
            return card;
    }
    return nullptr;
}

StageReplay::StageReplay(const std::string& pattern)
    : stage_(std::make_unique<Stage>(ShuffleAdapter::parseShuffleString(pattern.c_str()))) {}

// Defined here, where Stage is a complete type, as unique_ptr needs that to delete it.
StageReplay::~StageReplay() = default;

void StageReplay::play(const Step& step) {
    const Stage& stage = *stage_;
    Deck& stock = *stage.getDeck();
    switch (step.kind) {
        case Step::Kind::Draw:
            // Checked here so that an impossible draw is reported as a ReplayError naming the
            // token.
            if (stock.getCards().empty())
                throw ReplayError("D: the stock is empty");
            stock.pushToThreeTuple(kDrawn);
            return;
        case Step::Kind::Redeal:
            if (!stock.getCards().empty())
                throw ReplayError("R: the stock still holds cards");
            stock.pullFromThreeTuple();
            return;
        case Step::Kind::WasteToTableau:
            return moveCard(wasteTopOf(stage), columnTopOf(stage, step.to), step);
        case Step::Kind::WasteToFoundation:
            return moveCard(wasteTopOf(stage), pileTopOf(stage, step.to), step);
        case Step::Kind::TableauToTableau:
            return moveCard(columnCardOf(stage, step.from, step.row), columnTopOf(stage, step.to),
                            step);
        case Step::Kind::TableauToFoundation:
            return moveCard(columnTopOf(stage, step.from), pileTopOf(stage, step.to), step);
        case Step::Kind::FoundationToTableau:
            return moveCard(pileTopOf(stage, step.from), columnTopOf(stage, step.to), step);
    }
}

void StageReplay::moveCard(Card* card, Card* target, const Step& step) {
    const std::string move = textOf(step);
    // The null checks come before the calls that follow the pointers. A placeholder turns up here
    // when the source column or pile is empty.
    if (card == nullptr || card->isDummy())
        throw ReplayError(move + ": there is no card to move");
    // The two are the same when a column's top card is sent to its own column, as in "T3:5>T3"
    // with row 5 on top.
    if (target == nullptr || target == card)
        throw ReplayError(move + ": there is no card to move onto");
    if (!card->getLocation()->canMoveCard(*card))
        throw ReplayError(move + ": the card cannot be picked up");
    Location& pile = *target->getLocation();
    if (!pile.canCardLayOnCard(*card, *target))
        throw ReplayError(move + ": the target does not take the card");
    // The move owns the snapshot once made; the checks above keep handleCard from throwing.
    std::unique_ptr<State> snapshot(takeSnapshot(*stage_));
    ::Move* made = pile.handleCard(*card, *target, *snapshot);
    // Released only after handleCard has returned: until then the unique_ptr would free the
    // snapshot if something threw, and afterwards a second owner would delete it twice.
    snapshot.release();
    // No step is taken back during a replay, so the record of the move can go at once.
    delete made;
}

int StageReplay::foundationCount() const {
    return static_cast<int>(stage_->getFoundation()->getCards().size());
}

// Stops at the first step refused and puts its position, counted from 1, before the message, as in
// "move 1 D: the stock is empty". Reaching the end does not mean the deal is won; the caller has
// to compare the returned count.
int replay(const std::string& pattern, const std::vector<Step>& steps) {
    StageReplay board(pattern);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        try {
            board.play(steps[i]);
        } catch (const ReplayError& error) {
            throw ReplayError("move " + std::to_string(i + 1) + " " + error.what());
        }
    }
    return board.foundationCount();
}

}  // namespace solver
