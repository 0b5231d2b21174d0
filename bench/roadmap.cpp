// Cost of the road map's points: the 25 records the map takes on each entry and city tap, and
// a whole rebuild of the map's markers, with the objects each call leaves alive.
#include <benchmark/benchmark.h>

#include "common/manager/ui/LevelManager.h"
#include "common/manager/ui/RoadMapManager.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Object.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fixture/LaunchedGame.h"

namespace {

const int kCitiesDone = 12;

// The game launched, and a player half-way round.
class Voyage {
  public:
    Voyage() {
        for (int city = 0; city < kCitiesDone; ++city) {
            LevelManager::getInstance()->setLevelComplete(city);
        }
        eng::KeyValueStore::instance().setBool(RoadMapLayer::kFirstLoadKey, false);
    }

  private:
    LaunchedGame game_;
};

// Objects still alive after the timed calls, per call: what each one keeps for the run.
void reportKeptObjects(benchmark::State& state, long before) {
    state.counters["objects_kept_per_call"] =
        static_cast<double>(eng::Object::liveCount() - before) /
        static_cast<double>(state.iterations());
}

void BM_RoadMapPoints(benchmark::State& state) {
    Voyage voyage;
    RoadMapManager::getInstance()->getPoints();
    const long before = eng::Object::liveCount();
    for (auto _ : state) {
        eng::AutoreleasePool::Scope pool;
        benchmark::DoNotOptimize(RoadMapManager::getInstance()->getPoints());
    }
    reportKeptObjects(state, before);
}
BENCHMARK(BM_RoadMapPoints)->Unit(benchmark::kMicrosecond);

// The markers, names and stars of all 25 cities removed and made again, as each entry does.
void BM_RoadMapMarkers(benchmark::State& state) {
    Voyage voyage;
    eng::Scene* scene = eng::Scene::create();
    RoadMapLayer* map = RoadMapLayer::create();
    scene->addChild(map);
    eng::Director::instance().replaceScene(scene);
    map->reloadPoints();
    const long before = eng::Object::liveCount();
    for (auto _ : state) {
        eng::AutoreleasePool::Scope pool;
        map->reloadPoints();
    }
    reportKeptObjects(state, before);
}
BENCHMARK(BM_RoadMapMarkers)->Unit(benchmark::kMicrosecond);

}  // namespace
