// The purchase tests' loopback backend.
#include "ValidationBackend.h"

#include <gtest/gtest.h>

#include "common/manager/core/RequestManager.h"
#include "engine/base/MainThread.h"
#include "engine/platform/HttpClient.h"
#include "jni/vexa/inapp/IAPAndroid.h"

namespace jni_testing {

// Brackets a purchase test: the constructor starts the loopback server before handing its address
// to the shared request manager, and the destructor takes the HTTP client down first and the
// server last.
ValidationBackend::ValidationBackend() {
    vexa::jni::IAPAndroid::_currentBuyCallback = nullptr;
    eng::MainThread::adoptCurrentThread();
    EXPECT_TRUE(server_.start());
    RequestManager::getInstance()->setBaseURL(server_.baseUrl());
    server_.on("POST", kPath, testing_support::Reply::json(200, R"({"status":"OK"})"));
}

ValidationBackend::~ValidationBackend() {
    eng::HttpClient::destroyInstance();
    // Work still queued for the main thread runs here, while the server is up.
    eng::MainThread::drain();
    RequestManager::getInstance()->setBaseURL("");
    server_.stop();
    vexa::jni::IAPAndroid::_currentBuyCallback = nullptr;
}

}  // namespace jni_testing
