// Cost of one frame of a full play scene in mid-game, for a city of each country: the top bar's
// refresh (reading the enciphered wallet), 64 card views and the city's running scenery.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "AppDelegate.h"
#include "autoplay/BoardPlayer.h"
#include "autoplay/GameScene.h"
#include "common/manager/core/EconomyManager.h"
#include "common/manager/ui/LevelManager.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/base/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "model/RoadmapPoint.h"

namespace {

constexpr int kPlaysBeforeMeasuring = 12;

void BM_PlaySceneFrame(benchmark::State& state) {
    char folder[] = "/tmp/playscene-bench-XXXXXX";
    const std::string data = ::mkdtemp(folder);
    eng::Clock::useVirtual(1767225600LL * 1000000);
    eng::Files::instance().setWritablePath(data);
    eng::Files::instance().setResourceRoot(std::string(GAME_ASSET_ROOT) + "/");
    eng::KeyValueStore::destroyInstance();
    createApplicationDelegate();
    eng::Application::getInstance()->run();
    EconomyManager::setStartCoinsCount(500);

    eng::Director& director = eng::Director::instance();
    RoadmapPoint* point = LevelManager::getInstance()->roadmapPointForLevel(state.range(0));
    GameLayer* layer = autoplay::openGameScene(point, 0);
    eng::HeadlessLoop loop;
    autoplay::playToEnd(*layer, loop, kPlaysBeforeMeasuring);  // mid-game: some plays made
    loop.runFor(1.0);

    for (auto _ : state) {
        loop.step();
    }
    state.SetLabel(LevelManager::getInstance()->getCityNameForIndex(state.range(0)));
    director.reset();
    point->release();
    eng::KeyValueStore::destroyInstance();
    std::filesystem::remove_all(data);
    eng::Clock::useReal();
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
