// The device login takes its device identifier from the Java platform and sends it as it came.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "common/manager/core/AuthManager.h"
#include "support/GameDataTest.h"

namespace {

using Calls = std::vector<std::string>;

class DeviceLoginTest : public testing_support::GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // The Java platform comes after the base set-up and goes before the base tear-down, so it
        // is there for the whole test body.
        jni_.emplace();
        startBackend();
    }

    void TearDown() override {
        jni_.reset();
        GameDataTest::TearDown();
    }

    jni_testing::JavaPlatform& platform() { return jni_->platform(); }

    std::optional<jni_testing::JniTestScope> jni_;
};

TEST_F(DeviceLoginTest, TheBodyCarriesThePlatformsDeviceIdentifier) {
    platform().setDeviceID("3f2a-device-77");
    // The refusal simply ends the login, with outcome false; the test is about the body sent,
    // which does not depend on the answer.
    backend.on("POST", "/app_user_login",
               testing_support::Reply::json(200, R"({"status":"FAIL"})"));
    AuthManager::getInstance()->login(recordOutcome());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome, false);

    const auto requests = backend.requests();
    // Stops the test unless exactly one request came, as requests[0] is read next.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, R"({"device_id":"3f2a-device-77","time_zone":0})");
    // The identifier was asked for once, and no other platform call was made.
    EXPECT_EQ(platform().recordedCalls(), Calls{"com/vexa/utils/DeviceUtils.deviceID()"});
}

}  // namespace
