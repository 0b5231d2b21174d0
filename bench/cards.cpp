// Cost of the card board's per-touch work: one hint search on a mid-game board, and laying out
// all 64 card views at their slots.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/manager/ui/CardViewMoveManager.h"
#include "common/manager/ui/HintManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Location.h"
#include "model/Move.h"
#include "model/ShuffleAdapter.h"
#include "model/Stage.h"
#include "model/State.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"
#include "view/CardView.h"
#include "view/PositionAdapter.h"

namespace {

const char kPattern[] =
    "5DAH6SJC2HQCAC7D2DQH4D9CKS6H8S7HQD4STDKC9D5H5S3SJHKH8CTH6DTS2CJS4H3D8HAS2S6C3CAD7S9HQSJD"
    "7C9S5C4C3HKDTC8D";

// Carries out the first move of a waste top, or of a tableau card uncovering a closed one, onto a
// tableau or foundation top; draws (or redeals) when there is none.
void playOneAction(Stage& stage) {
    std::vector<Card*> tops;
    for (Card* card : stage.getAllCards()) {
        const CardLocation pile = card->getLocationType();
        if ((pile == kLocationTableau || pile == kLocationFoundation) &&
            card->getCardAbove() == nullptr) {
            tops.push_back(card);
        }
    }
    std::vector<Card*> movers = stage.getTable()->getCards();
    const std::vector<Card*> waste = stage.getThreeTuplePile()->getCards();
    if (!waste.empty()) {
        movers.insert(movers.begin(), waste.back());
    }
    for (Card* moving : movers) {
        const Card* under = moving->getCardUnder();
        const bool uncovers =
            moving->getLocationType() == kLocationWaste ||
            (under != nullptr && !under->isDummy() && under->getFaceState() == kFaceDown);
        if (!uncovers || !moving->getLocation()->canMoveCard(*moving)) {
            continue;
        }
        for (Card* target : tops) {
            if (target->getLocation()->canCardLayOnCard(*moving, *target)) {
                delete target->getLocation()->handleCard(*moving, *target, *takeSnapshot(stage));
                return;
            }
        }
    }
    if (stage.getDeck()->getCards().empty()) {
        stage.getDeck()->pullFromThreeTuple();
    } else {
        stage.getDeck()->pushToThreeTuple(3);
    }
}

// A deal played for `actions` actions, with one view per card in the deal's order (the play
// layer's list).
struct MidGameBoard {
    explicit MidGameBoard(int actions = 12) : stage(ShuffleAdapter::parseShuffleString(kPattern)) {
        // Without the packaged art the views stand in for their pictures; keep their one-time
        // log lines out of the figures.
        eng::LogSink previous = eng::setLogSink([](const std::string&, const std::string&) {});
        for (Card* card : stage.getAllCards()) {
            CardView* view = CardView::create(*card);
            view->retain();
            views.push_back(view);
        }
        eng::setLogSink(previous);
        for (int action = 0; action < actions; ++action) {
            playOneAction(stage);
        }
    }
    ~MidGameBoard() {
        for (CardView* view : views) {
            view->release();
        }
        eng::AutoreleasePool::current().drain();
    }

    Stage stage;
    std::vector<CardView*> views;
    PositionAdapter adapter{eng::Size(100, 140), stage};
    CardViewMoveManager manager{stage, views, adapter};
};

void BM_HintSearch(benchmark::State& state) {
    MidGameBoard board(static_cast<int>(state.range(0)));
    HintManager hints(board.manager);
    bool found = false;
    for (auto _ : state) {
        found = hints.hintForCards(board.views, true);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(found ? "a move found" : "no move");
}
// The argument is the number of actions played: after 6 this deal offers no move, so the search
// runs through every step; after 12 it finds one.
BENCHMARK(BM_HintSearch)->Arg(6)->Arg(12);

void BM_LayOutAllViews(benchmark::State& state) {
    MidGameBoard board;
    for (auto _ : state) {
        for (CardView* view : board.views) {
            view->setPosition(board.manager.originForCardView(*view));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(board.views.size()));
}
BENCHMARK(BM_LayOutAllViews);

}  // namespace
