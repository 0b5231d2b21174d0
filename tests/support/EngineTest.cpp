// The engine fixture.
#include "support/EngineTest.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace testing_support {

// Sets a fixed virtual time and an empty director before each test, and afterwards clears the
// scenes, observers and pooled objects before real time returns.
void EngineTest::SetUp() {
    // The clock takes microseconds: 1767225600 s becomes 1767225600000000.
    eng::Clock::useVirtual(kStartEpochSeconds * 1000000LL, 0);
    eng::Director::instance().reset();
}

void EngineTest::TearDown() {
    eng::Director::instance().reset();
    eng::NotificationCenter::instance().clear();
    eng::AutoreleasePool::current().drain();
    eng::Clock::useReal();
}

eng::Scene* EngineTest::runScene() {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    // One frame puts the scene on stage before the caller uses it.
    step();
    return scene;
}

}  // namespace testing_support
