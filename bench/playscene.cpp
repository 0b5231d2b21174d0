// Cost of one frame of a full play scene in mid-game, for a city of each country: the top bar's
// refresh (reading the enciphered wallet), 64 card views and the city's running scenery.
#include <benchmark/benchmark.h>

#include "autoplay/BoardPlayer.h"
#include "autoplay/GameScene.h"
#include "common/manager/core/EconomyManager.h"
#include "common/manager/ui/LevelManager.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/scene/Director.h"
#include "fixture/LaunchedGame.h"
#include "model/RoadmapPoint.h"

namespace {

constexpr int kPlaysBeforeMeasuring = 12;

void BM_PlaySceneFrame(benchmark::State& state) {
    LaunchedGame game;
    EconomyManager::setStartCoinsCount(500);

    RoadmapPoint* point = LevelManager::getInstance()->roadmapPointForLevel(state.range(0));
    GameLayer* layer = autoplay::openGameScene(point, 0);
    autoplay::playToEnd(*layer, game.loop, kPlaysBeforeMeasuring);  // mid-game: some plays made
    game.loop.runFor(1.0);

    for (auto _ : state) {
        game.loop.step();
    }
    state.SetLabel(LevelManager::getInstance()->getCityNameForIndex(state.range(0)));
    eng::Director::instance().reset();
    point->release();
}
// Athens, London, Delhi, Tokyo, Nairobi.
BENCHMARK(BM_PlaySceneFrame)
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Arg(15)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
