// The data-services fixture.
#include "support/GameDataTest.h"

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/RequestManager.h"
#include "common/manager/ui/LevelManager.h"
#include "engine/base/MainThread.h"
#include "engine/platform/HttpClient.h"
#include "support/MainThreadPump.h"

namespace testing_support {
namespace {
// Surrounds a test with new database and level managers and, only if startBackend() is called, a
// loopback server. A request's result travels through the completion from recordOutcome() into a
// field that waitForOutcome() watches while pumping the main thread.
constexpr double kPatience = 20.0;  // real seconds a network test waits at most
}

GameDataTest::GameDataTest() {
    DatabaseManager::destroyInstance();
    LevelManager::destroyInstance();
}

GameDataTest::~GameDataTest() {
    DatabaseManager::destroyInstance();
    LevelManager::destroyInstance();
}

void GameDataTest::TearDown() {
    eng::HttpClient::destroyInstance();
    eng::MainThread::drain();
    RequestManager::getInstance()->setBaseURL("");
    backend.stop();
    EngineTest::TearDown();
}

void GameDataTest::startBackend() {
    eng::MainThread::adoptCurrentThread();
    ASSERT_TRUE(backend.start());
    RequestManager::getInstance()->setBaseURL(backend.baseUrl());
}

std::function<void(bool)> GameDataTest::recordOutcome() {
    // Forgets an earlier result, which would otherwise end the next wait at once.
    outcome.reset();
    return [this](bool result) { outcome = result; };
}

bool GameDataTest::waitForOutcome() {
    // Waits for a result of either kind: true here means that the completion ran, not that it
    // succeeded.
    return pumpMainThreadUntil([this] { return outcome.has_value(); }, kPatience);
}

}  // namespace testing_support
