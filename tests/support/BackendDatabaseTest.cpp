// The database-and-backend fixture: loopback server up, request layer pointed at it.
#include "support/BackendDatabaseTest.h"

#include "common/manager/core/RequestManager.h"
#include "engine/base/MainThread.h"
#include "engine/platform/HttpClient.h"
#include "support/MainThreadPump.h"

namespace testing_support {
namespace {
constexpr double kPatience = 20.0;  // real seconds a network test waits at most
}

void BackendDatabaseTest::SetUp() {
    eng::MainThread::adoptCurrentThread();
    ASSERT_TRUE(backend.start());
    RequestManager::getInstance()->setBaseURL(backend.baseUrl());
}

void BackendDatabaseTest::TearDown() {
    eng::HttpClient::destroyInstance();
    eng::MainThread::drain();
    RequestManager::getInstance()->setBaseURL("");
}

std::function<void(bool)> BackendDatabaseTest::recordOutcome() {
    outcome.reset();
    return [this](bool result) { outcome = result; };
}

bool BackendDatabaseTest::waitForOutcome() {
    return pumpMainThreadUntil([this] { return outcome.has_value(); }, kPatience);
}

}  // namespace testing_support
