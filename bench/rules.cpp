// Cost of the rules model's hot paths: parsing and dealing a pattern, one whole-board
// snapshot, and a card move followed by its undo.
#include <benchmark/benchmark.h>

#include "model/Card.h"
#include "model/Move.h"
#include "model/ShuffleAdapter.h"
#include "model/Stage.h"
#include "model/State.h"
#include "model/Table.h"

namespace {

// Column 0 holds the seven of hearts alone, column 1's top card is the eight of clubs.
const char kPattern[] =
    "7H2C3C4C5C6C7C8C9CTCJCQCKCADAC2D3D4D5D6D7D8D9DTDJDQDKDAS2S3S4S5S6S7S8S9STSJSQSKSAH2H3H"
    "4H5H6H8HKH9HTHJHQH";

void BM_ParseAndDeal(benchmark::State& state) {
    for (auto _ : state) {
        Stage stage(ShuffleAdapter::parseShuffleString(kPattern));
        benchmark::DoNotOptimize(stage.getDeck());
    }
}
BENCHMARK(BM_ParseAndDeal);

void BM_Snapshot(benchmark::State& state) {
    Stage stage(ShuffleAdapter::parseShuffleString(kPattern));
    for (auto _ : state) {
        State* snapshot = takeSnapshot(stage);
        benchmark::DoNotOptimize(snapshot);
        delete snapshot;
    }
}
BENCHMARK(BM_Snapshot);

// The play layer's round trip: snapshot, move the seven onto the eight, undo, free the record.
void BM_MoveAndUndo(benchmark::State& state) {
    Stage stage(ShuffleAdapter::parseShuffleString(kPattern));
    Table& table = *stage.getTable();
    Card& seven = *table.getDummyCards()[0]->getCardAbove();
    Card& eight = *table.getDummyCards()[1]->getCardAbove()->getCardAbove();
    if (!table.canMoveCard(seven) || !table.canCardLayOnCard(seven, eight)) {
        state.SkipWithError("the pattern does not offer the move");
        return;
    }
    for (auto _ : state) {
        Move* move = table.handleCard(seven, eight, *takeSnapshot(stage));
        move->undo();
        delete move;
    }
}
BENCHMARK(BM_MoveAndUndo);

}  // namespace
