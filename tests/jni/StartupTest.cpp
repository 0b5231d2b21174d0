// Loading the library into the Java machine, and filling the bridge cache from Java.
#include <gtest/gtest.h>

#include "JavaPlatform.h"
#include "engine/app/Application.h"
#include "engine/platform/JavaMachine.h"
#include "jni/vexa/facebook/Helper.h"
#include "support/LogCapture.h"
#include "vexa/utils/DeviceUtils.h"

namespace {

using jni_testing::JniTest;
using jni_testing::LogLine;

using StartupTest = JniTest;

// The test starts nothing itself. It reads what the platform recorded while the fixture loaded the
// library and ran the first initialisation, so it must not call initSession before these checks.
TEST_F(StartupTest, LoadHookKeepsTheMachineAndEntryPointLogsItsNameBeforeTheCacheFills) {
    EXPECT_EQ(eng::getJavaVM(), platform().vm());
    // No lookup of the class and method tables failed: that would have been logged here.
    const std::vector<LogLine> expected = {
        {"main", "game_native_init"},
        {"engine", "vexa::jni::Helper::initializing ..."},
        {"engine", "Session::init - state = CREATED, appid = stand-in-app"},
        {"engine", "Session::init - permissions = [public_profile]"},
    };
    // Comparing whole vectors fixes order, count and log tag together, so one extra line between
    // the expected ones fails the test.
    EXPECT_EQ(platform().startupLines(), expected);
    EXPECT_TRUE(vexa::jni::Helper::_initialized);
    // The entry point made the one application delegate.
    EXPECT_NE(eng::Application::getInstance(), nullptr);
}

// The first initialisation is already done when the body runs. The repeated one logs an assertion,
// yet execution goes on and the cache is filled once more.
TEST_F(StartupTest, SecondInitAssertsAndFillsTheCacheAgain) {
    // The capture has to exist before initSession, or the two lines checked below would be missed.
    testing_support::LogCapture capture;
    platform().initSession();

    const std::vector<std::string> lines = capture.lines();
    // A fatal check, because the next lines index the vector and would read past its end if fewer
    // lines came.
    ASSERT_GE(lines.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test. Whatever
    // follows the assertion text is not compared.
    EXPECT_EQ(lines[0].rfind("Assert failed: Try to init twice ???", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "vexa::jni::Helper::initializing ...");
    // The new references serve the bridges.
    EXPECT_EQ(DeviceUtils::deviceID(), "stand-in-device");
}

// One static Java method: the class with slashes, as FindClass takes it, and the JNI descriptor.
struct JavaMethod {
    const char* classPath;
    const char* name;
    const char* descriptor;
};

// What the session bridge looks up at each call, and the natives the platform calls back.
TEST_F(StartupTest, StandInOffersTheSessionMethodsAndDeclaresEveryNative) {
    const JavaMethod methods[] = {
        {"com/vexa/facebook/Session", "open", "(Z[Ljava/lang/String;II)V"},
        {"com/vexa/facebook/Session", "close", "()V"},
        {"com/vexa/facebook/Session", "start", "()V"},
        {"com/vexa/facebook/Session", "requestReadPermissions", "([Ljava/lang/String;)V"},
        {"com/vexa/facebook/Session", "requestPublishPermissions", "([Ljava/lang/String;)V"},
        {"com/vexa/facebook/Session", "nativeInit", "(ILjava/lang/String;[Ljava/lang/String;)V"},
        {"com/vexa/facebook/Session", "nativeUpdateState",
         "(I[Ljava/lang/String;Ljava/lang/String;)V"},
        {"com/vexa/facebook/Request", "nativeCallback",
         "(JILjava/lang/String;Ljava/lang/String;)V"},
        {"com/vexa/facebook/WebDialog", "nativeCompleteAppRequest",
         "(JILjava/lang/String;Ljava/lang/String;)V"},
        {"com/vexa/facebook/Dialog", "nativeCompleteDialog",
         "(JZLjava/lang/String;Ljava/lang/String;I)V"},
        {"com/vexa/twitter/Twitter", "nativeCallback", "(I)V"},
        {"com/vexa/twitter/Twitter", "nativeLoginCallback",
         "(Ljava/lang/String;Ljava/lang/String;I)V"},
        {"com/vexa/inapp/IAPManager", "nativeBuyCallback", "(Ljava/lang/String;I)V"},
        {"com/vexa/admob/AdMobManager", "rewardedVideoCallback", "(I)V"},
    };
    for (const JavaMethod& method : methods) {
        jclass cls = env()->FindClass(method.classPath);
        // Fatal, since looking up a method on a null class is not allowed.
        ASSERT_NE(cls, nullptr) << method.classPath;
        // Not fatal, so one run reports each method that is absent from a class that was found.
        EXPECT_NE(env()->GetStaticMethodID(cls, method.name, method.descriptor), nullptr)
            << method.classPath << "." << method.name << method.descriptor;
        // A failed lookup leaves NoSuchMethodError pending, and FindClass must not be called on
        // the next pass while an exception is pending.
        env()->ExceptionClear();
        env()->DeleteLocalRef(cls);
    }
}

}  // namespace
