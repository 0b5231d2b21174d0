// Cost of one frame of a scene of sprites, each running a move and a fade.
#include <benchmark/benchmark.h>

#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Times Director::mainLoop() on a scene of range(0) sprites while a virtual clock moves on a
// sixtieth of a second per pass. The actions repeat forever, so the load does not fall off however
// many passes are run. The director is reset before the scene is built and again before the real
// clock returns.
void BM_FrameOfMovingSprites(benchmark::State& state) {
    eng::Clock::useVirtual(0);
    eng::Director& director = eng::Director::instance();
    director.reset();
    eng::Scene* scene = eng::Scene::create();
    for (int i = 0; i < state.range(0); ++i) {
        eng::Sprite* sprite = eng::Sprite::create();
        sprite->setContentSize(eng::Size(10, 10));
        scene->addChild(sprite, i % 7);
        // The two moves cancel out and the fade pair also lasts 2 seconds, so a round takes about
        // 120 frames and ends where it began.
        auto* there = eng::MoveBy::create(1.0f, eng::Vec2(100, 0));
        auto* back = eng::MoveBy::create(1.0f, eng::Vec2(-100, 0));
        auto* fade =
            eng::Sequence::create({eng::FadeTo::create(1.0f, 0), eng::FadeIn::create(1.0f)});
        sprite->runAction(eng::RepeatForever::create(
            eng::Spawn::create({eng::Sequence::create({there, back}), fade})));
    }
    director.runWithScene(scene);
    // One untimed frame keeps first-frame work out of the figures.
    director.mainLoop();
    for (auto _ : state) {
        eng::Clock::advance(1.0 / 60.0);
        director.mainLoop();
    }
    state.SetComplexityN(state.range(0));
    director.reset();
    eng::Clock::useReal();
}

BENCHMARK(BM_FrameOfMovingSprites)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
