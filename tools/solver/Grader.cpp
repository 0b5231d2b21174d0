// The board player on a bare Stage: its plays become written moves, played as the play layer
// plays them.
#include "solver/Grader.h"

#include <random>

#include "autoplay/BoardStrategy.h"
#include "model/Card.h"
#include "model/DealRules.h"
#include "solver/StageReplay.h"

namespace solver {
namespace {

// Plays a deal repeatedly with the board player and turns its wins into a complexity. Each play
// starts on a fresh board; the chosen play is translated into a written step while its card still
// lies at its source, then replayed, until the deal is won, the player gives up or the limit is
// reached.
Step stepOf(const autoplay::StagePlay& play) {
    using Kind = autoplay::StagePlay::Kind;
    if (play.kind == Kind::Draw)
        return {Step::Kind::Draw};
    if (play.kind == Kind::Redeal)
        return {Step::Kind::Redeal};
    const Position from = play.card->getPosition();
    const int to = play.target->getPosition().x;
    const bool fromWaste = play.card->getLocationType() == kLocationWaste;
    if (play.kind == Kind::ToFoundation)
        return fromWaste ? Step{Step::Kind::WasteToFoundation, 0, 0, to}
                         : Step{Step::Kind::TableauToFoundation, from.x, 0, to};
    return fromWaste ? Step{Step::Kind::WasteToTableau, 0, 0, to}
                     : Step{Step::Kind::TableauToTableau, from.x, from.y, to};
}

bool playOnce(const std::string& pattern, std::mt19937* tieBreak) {
    StageReplay board(pattern);
    int idleRedeals = 0;
    for (int played = 0; played < kMaxPlays; ++played) {
        if (isDealWon(board.stage()))
            return true;
        const auto play = autoplay::choosePlay(board.stage(), idleRedeals, tieBreak);
        if (!play)
            return false;
        board.play(stepOf(*play));
        // Counts redeals since the last card move. Draws leave the count alone, as they do not
        // move a card between piles.
        if (play->kind == autoplay::StagePlay::Kind::Redeal) {
            ++idleRedeals;
        } else if (play->kind != autoplay::StagePlay::Kind::Draw) {
            idleRedeals = 0;
        }
    }
    return false;
}

}  // namespace

Grade gradeDeal(const std::string& pattern, int plays, std::uint32_t seed) {
    Grade grade;
    grade.plays = plays;
    for (int k = 0; k < plays; ++k) {
        // A new engine per play makes play k depend only on seed + k, not on how many random
        // numbers earlier plays used.
        std::mt19937 engine(seed + static_cast<std::uint32_t>(k));
        const bool won = playOnce(pattern, k == 0 ? nullptr : &engine);
        grade.wins += won ? 1 : 0;
        if (k == 0)
            grade.firstChoiceWins = won;
    }
    return grade;
}

int complexityOf(const Grade& grade) {
    const double share = grade.share();
    // A share of 0.95 without a first-choice win falls through to the loop and gets 2.
    if (share >= kShareFloors[0] && grade.firstChoiceWins)
        return 1;
    for (int c = 2; c <= 5; ++c) {
        if (share >= kShareFloors[c - 1])
            return c;
    }
    return grade.wins > 0 ? 6 : 7;
}

}  // namespace solver
