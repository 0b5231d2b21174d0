// Cost of drawing one frame at 1920 x 1080 with SDL's software renderer on a surface: the play
// scene in mid-game (64 card views, the top bar and the city's scenery) and the road map as a
// returning player sees it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "autoplay/BoardPlayer.h"
#include "autoplay/GameScene.h"
#include "common/manager/core/EconomyManager.h"
#include "common/manager/ui/LevelManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fixture/LaunchedGame.h"
#include "model/RoadmapPoint.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPlaysBeforeMeasuring = 12;

// The game launched with its window 1920 x 1080 and coins to pay for deals.
class LaunchedGameForDrawing : public LaunchedGame {
  public:
    LaunchedGameForDrawing() : LaunchedGame(eng::Size(kWidth, kHeight)) {
        EconomyManager::setStartCoinsCount(500);
    }
};

// Draws the director's last frame again and again; the scene stands still meanwhile.
void drawRepeatedly(benchmark::State& state) {
    std::string error;
    auto renderer = eng::render::OffscreenRenderer::create(kWidth, kHeight, error);
    if (renderer == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<eng::Node*>& drawList = eng::Director::instance().getLastDrawList();
    renderer->drawFrame(drawList);  // the textures reach the renderer once
    for (auto _ : state)
        renderer->drawFrame(drawList);
    state.counters["nodes"] = static_cast<double>(drawList.size());
}

void BM_DrawPlaySceneFrame(benchmark::State& state) {
    LaunchedGameForDrawing game;
    RoadmapPoint* point = LevelManager::getInstance()->roadmapPointForLevel(state.range(0));
    GameLayer* layer = autoplay::openGameScene(point, 0);
    autoplay::playToEnd(*layer, game.loop, kPlaysBeforeMeasuring);  // mid-game: some plays made
    game.loop.runFor(1.0);
    drawRepeatedly(state);
    state.SetLabel(LevelManager::getInstance()->getCityNameForIndex(state.range(0)));
    eng::Director::instance().reset();
    point->release();
}
// Athens, London, Delhi, Tokyo, Nairobi.
BENCHMARK(BM_DrawPlaySceneFrame)
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Arg(15)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);

void BM_DrawRoadMapFrame(benchmark::State& state) {
    LaunchedGameForDrawing game;
    // As a returning player sees it: the first run's overlay and today's daily coins are behind
    // them.
    eng::KeyValueStore::instance().setBool(RoadMapLayer::kFirstLoadKey, false);
    eng::KeyValueStore::instance().setInt("lastDailyPickTimestamp",
                                          static_cast<int>(getTimestampInSeconds()));
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(RoadMapLayer::create());
    eng::Director::instance().replaceScene(scene);
    game.loop.runFor(2.0);
    drawRepeatedly(state);
}
BENCHMARK(BM_DrawRoadMapFrame)->Unit(benchmark::kMillisecond);

}  // namespace
