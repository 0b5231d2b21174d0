// The strategy's steps, each collecting its plays in the order the rules model lists the cards.
#include "autoplay/BoardStrategy.h"

#include <cstdint>
#include <vector>

#include "model/Card.h"
#include "model/DealRules.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Stage.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"

namespace autoplay {
namespace {

using Plays = std::vector<StagePlay>;

bool isFree(const Card* card) {
    return card->getCardAbove() == nullptr;
}

// The cards of a pile with nothing lying on them: its placeholders (empty piles) and its tops.
std::vector<Card*> topsOf(const std::vector<Card*>& placeholders, const std::vector<Card*>& cards) {
    std::vector<Card*> tops;
    for (const std::vector<Card*>* list : {&placeholders, &cards}) {
        for (Card* card : *list) {
            if (isFree(card))
                tops.push_back(card);
        }
    }
    return tops;
}

Card* wasteTop(const Stage& stage) {
    const std::vector<Card*> waste = stage.getThreeTuplePile()->getCards();
    return waste.empty() ? nullptr : waste.back();
}

// A foundation takes the waste's top or a tableau top. Each card counts once, on the first
// pile that takes it, as a double tap sends it there.
Plays foundationPlays(const Stage& stage) {
    std::vector<Card*> candidates;
    if (Card* top = wasteTop(stage))
        candidates.push_back(top);
    for (Card* card : stage.getTable()->getCards()) {
        if (isFree(card))
            candidates.push_back(card);
    }
    const Foundation& foundation = *stage.getFoundation();
    const std::vector<Card*> piles = topsOf(foundation.getDummyCards(), foundation.getCards());
    Plays plays;
    for (Card* card : candidates) {
        for (Card* pile : piles) {
            if (foundation.canCardLayOnCard(*card, *pile)) {
                plays.push_back({StagePlay::Kind::ToFoundation, card, pile});
                break;
            }
        }
    }
    return plays;
}

Plays uncoveringPlays(const Stage& stage) {
    const Table& tableau = *stage.getTable();
    const std::vector<Card*> columns = topsOf(tableau.getDummyCards(), tableau.getCards());
    Plays plays;
    for (Card* card : tableau.getCards()) {
        if (!isUsefulTableauMove(*card) || !tableau.canMoveCard(*card))
            continue;
        for (Card* top : columns) {
            if (top->getPosition().x != card->getPosition().x &&
                tableau.canCardLayOnCard(*card, *top))
                plays.push_back({StagePlay::Kind::Drag, card, top});
        }
    }
    return plays;
}

Plays wastePlays(const Stage& stage) {
    Card* top = wasteTop(stage);
    if (top == nullptr)
        return {};
    const Table& tableau = *stage.getTable();
    Plays plays;
    for (Card* column : topsOf(tableau.getDummyCards(), tableau.getCards())) {
        if (tableau.canCardLayOnCard(*top, *column))
            plays.push_back({StagePlay::Kind::Drag, top, column});
    }
    return plays;
}

std::optional<StagePlay> stockPlay(const Stage& stage, int idleRedeals) {
    if (!stage.getDeck()->getCards().empty())
        return StagePlay{StagePlay::Kind::Draw};
    if (wasteTop(stage) == nullptr || idleRedeals >= kMaxIdleRedeals)
        return std::nullopt;
    return StagePlay{StagePlay::Kind::Redeal};
}

// The generator's raw output, without modulo bias: the standard distributions may differ from
// one library to another, and seeded plays must not.
StagePlay pick(const Plays& plays, std::mt19937* tieBreak) {
    if (tieBreak == nullptr || plays.size() == 1)
        return plays.front();
    const auto count = static_cast<std::uint32_t>(plays.size());
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % count;
    std::uint32_t value = 0;
    do {
        value = static_cast<std::uint32_t>((*tieBreak)());
    } while (value >= limit);
    return plays[value % count];
}

}  // namespace

std::optional<StagePlay> choosePlay(const Stage& stage, int idleRedeals, std::mt19937* tieBreak) {
    for (Plays (*step)(const Stage&) : {foundationPlays, uncoveringPlays, wastePlays}) {
        const Plays plays = step(stage);
        if (!plays.empty())
            return pick(plays, tieBreak);
    }
    return stockPlay(stage, idleRedeals);
}

}  // namespace autoplay
