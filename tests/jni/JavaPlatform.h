// The test process's Java machine running the platform stand-in, with the game library loaded.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexa::facebook {
class Session;
}

namespace jni_testing {

struct LogLine {
    std::string tag;
    std::string line;
    bool operator==(const LogLine& other) const { return tag == other.tag && line == other.line; }
};

// One Java machine per process, started on first use and never stopped: its class path holds
// the compiled stand-in, it runs with -Xcheck:jni, and its own output is kept. Starting it loads
// the game library from Java (System.load, so that the load hook runs) and then fills the bridge
// cache through Session.nativeInit, as the platform does before launching finishes. The thread
// that starts it plays the engine's main thread: every test calls natives on it.
class JavaPlatform {
  public:
    static JavaPlatform& instance();

    JavaVM* vm() const { return vm_; }
    // The main thread's environment.
    JNIEnv* env() const { return env_; }

    // The engine's log lines written while the library loaded and the cache was filled.
    const std::vector<LogLine>& startupLines() const { return startupLines_; }
    // Lines the Java machine wrote itself so far (warnings of -Xcheck:jni among them).
    std::vector<std::string> machineOutput() const;

    // Session.nativeInit(1, "stand-in-app", {"public_profile"}), called on this thread.
    void initSession();
    // Session.nativeInit(state, appId, permissions): after the start-up's call, a second one.
    void initSession(int state, const std::string& appId,
                     const std::vector<std::string>& permissions);
    // Session.reportState(state, permissions): the stand-in reports a change of the session
    // through nativeUpdateState, as the platform does.
    void reportSessionState(int state, const std::vector<std::string>& permissions);
    // Request.answer(code, error, json): the stand-in answers a Graph request through its native.
    void answerRequest(std::int64_t code, int error, const std::string& resultJson);

    // The stand-in's recorded calls, as Recorder.record writes them.
    std::vector<std::string> recordedCalls();
    // Clears the recorder and restores the stand-in's default answers.
    void reset();
    // The stand-in's next recorded call throws IllegalStateException(message).
    void failNextCall(const std::string& message);
    // Null plays a platform that answers null.
    void setDeviceID(const char* id);
    void setVideoAvailable(bool available);
    // Dialog.setCanPresentShareDialog(answer): what canPresentShareDialog says; false by default.
    void setCanPresentShareDialog(bool answer);
    // WebDialog.answer(code, error, json) and Dialog.answer(code, didCancel, gesture, postId,
    // error): the stand-in ends a web or share dialog through its native, as the platform does.
    void answerWebDialog(std::int64_t code, int error, const std::string& resultJson);
    void answerShareDialog(std::int64_t code, bool didCancel, const std::string& completionGesture,
                           const std::string& postId, int error);
    // AdMobManager.rewardedVideoCallback(result), as the platform reports a shown video.
    void reportVideo(int result);
    // IAPManager.settlePurchase(purchaseData, error), as the store ends a purchase: the stand-in
    // calls the native nativeBuyCallback from Java. Null plays a store that gives no data.
    void settlePurchase(const char* purchaseData, int error);
    // Twitter.answerTweet(result) and Twitter.answerLogin(name, id, result): the stand-in ends
    // the pending tweet or login through its native, as the platform does.
    void answerTweet(int result);
    void answerLogin(const std::string& name, const std::string& id, int result);

    // Recorder.format(value): texts quoted, arrays as [..], Bundles as Bundle{key=value, ...}.
    std::string format(jobject value);
    // A new local String[] of `texts`, built without the code under test.
    jobjectArray stringArray(const std::vector<std::string>& texts);

  private:
    JavaPlatform();
    jclass findClass(const char* path);
    jmethodID staticMethod(jclass cls, const char* name, const char* descriptor);
    // Fails the running test when Java threw, and clears the exception.
    void expectNoException(const char* what);
    template <class... Args>
    void callStaticVoid(const char* path, const char* name, const char* descriptor, Args... args);

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    std::vector<LogLine> startupLines_;
};

// While it lives the engine knows no Java machine, as outside an Android process.
class ScopedNoJavaMachine {
  public:
    ScopedNoJavaMachine();
    ~ScopedNoJavaMachine();
    ScopedNoJavaMachine(const ScopedNoJavaMachine&) = delete;
    ScopedNoJavaMachine& operator=(const ScopedNoJavaMachine&) = delete;
};

// Keeps the Facebook session that the start-up's nativeInit made. While it lives a test may
// report states to that session, give it a status callback or replace it through further
// nativeInit calls; afterwards a replacement is deleted and the start-up's session is active
// again, without status callback and back in its first state and permissions.
class ScopedStartupSession {
  public:
    ScopedStartupSession();
    ~ScopedStartupSession();
    ScopedStartupSession(const ScopedStartupSession&) = delete;
    ScopedStartupSession& operator=(const ScopedStartupSession&) = delete;

  private:
    vexa::facebook::Session* session_;
};

// What every JNI test starts and ends with, for fixtures that derive from another fixture:
// made in the test's set-up, it starts a JNI local frame of its own and resets the stand-in;
// destroyed in the tear-down, it expects no pending Java exception and no new warning of the
// Java machine's JNI checks, and pops the frame.
class JniTestScope {
  public:
    JniTestScope();
    ~JniTestScope();
    JniTestScope(const JniTestScope&) = delete;
    JniTestScope& operator=(const JniTestScope&) = delete;

    JavaPlatform& platform() { return JavaPlatform::instance(); }
    JNIEnv* env() { return platform().env(); }

  private:
    std::size_t machineOutputSeen_ = 0;
};

// Each test runs inside a JniTestScope.
class JniTest : public ::testing::Test {
  protected:
    void SetUp() override { scope_.emplace(); }
    void TearDown() override { scope_.reset(); }

    JavaPlatform& platform() { return JavaPlatform::instance(); }
    JNIEnv* env() { return platform().env(); }

  private:
    std::optional<JniTestScope> scope_;
};

}  // namespace jni_testing
