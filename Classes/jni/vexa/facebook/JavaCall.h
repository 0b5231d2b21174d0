// One call from a bridge into a cached static platform method, with the bridges' safe habits.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Variant.h"
#include "engine/platform/JavaMachine.h"

namespace vexa {
namespace jni {

// Clears a pending Java exception and logs it as "<where> - Java exception: <its text>".
// Returns whether one was pending. JNI allows no other call while an exception is pending.
bool clearJavaException(JNIEnv* env, const char* where);

// The error a waiting completion gets at once when its call failed on the platform: no answer
// will ever come for it.
constexpr int kCallNotSentError = -1;

// A call of the static method `method` of the class `cls`, both taken from the bridge cache,
// on the calling thread's JNI environment. `where` names the bridge operation in log lines
// ("AdMobManagerAndroid::loadRewardedVideo").
//
// When the process has no Java machine or the cache lacks the class or the method (before the
// platform's nativeInit, or outside Android), the call is not ready: it logs
// "<where> - Java platform not ready" and every call below does nothing and gives its default.
// After each call a pending Java exception is cleared and logged, and the call gives its
// default too. Arguments made through `string`, `stringArray` and `bundle` are deleted when the
// object ends.
//
// A thread that is not attached to the Java machine (a task-queue worker) is attached for the
// object's lifetime only, so no thread of ours is left attached to hold up the machine's
// shutdown.
class JavaCall {
  public:
    JavaCall(const char* where, jclass cls, jmethodID method);
    // The same for a class and static method looked up by name at this call, as the session
    // bridge does: a class or method the platform lacks is logged as a Java exception and
    // leaves the call not ready. The class's local reference is deleted when the object ends.
    JavaCall(const char* where, const char* classPath, const char* method, const char* descriptor);
    ~JavaCall();
    JavaCall(const JavaCall&) = delete;
    JavaCall& operator=(const JavaCall&) = delete;

    bool ready() const { return env_ != nullptr && !failed_; }
    // Whether the platform was there but the call did not go through: making an argument failed
    // or the method threw. The platform never answers such a call.
    bool failedOnPlatform() const { return env_ != nullptr && failed_; }

    // Arguments made for the call and deleted when the object ends; null when the call is not
    // ready. A Java string of `text`, a String[] of `texts` (Helper::stringList2jStringArray),
    // an android.os.Bundle of `map` (Helper::valueMap2jBundle). An argument that cannot be made
    // (a platform without Bundle among the causes) fails the call, which is then not made.
    jstring string(const std::string& text);
    jobjectArray stringArray(const std::vector<std::string>& texts);
    jobject bundle(const eng::VariantMap& map);

    // Whether the call reached the method and returned without an exception.
    template <class... Args>
    bool callVoid(Args... args) {
        if (!ready())
            return false;
        env_->CallStaticVoidMethod(class_, method_, args...);
        return !threw();
    }

    // The method's answer; false when it could not be asked or threw.
    template <class... Args>
    bool callBoolean(Args... args) {
        if (!ready())
            return false;
        const jboolean answer = env_->CallStaticBooleanMethod(class_, method_, args...);
        return !threw() && answer != JNI_FALSE;
    }

    // The text of the method's String answer; empty when it could not be asked, threw or
    // answered null.
    template <class... Args>
    std::string callString(Args... args) {
        if (!ready())
            return std::string();
        jobject answer = env_->CallStaticObjectMethod(class_, method_, args...);
        return threw() ? std::string() : takeString(answer);
    }

  private:
    // Clears and logs a pending exception of the call; one fails the call.
    bool threw();
    std::string takeString(jobject answer);
    // Keeps `local` for deletion; a null one means making it failed, which makes the call fail.
    template <class Local>
    Local keep(Local local);

    const char* where_;
    // Before the references it makes, so that it detaches the thread after they have gone.
    std::optional<eng::ScopedJavaThread> thread_;
    JNIEnv* env_ = nullptr;
    jclass class_;
    jmethodID method_;
    bool failed_ = false;
    std::vector<jobject> locals_;
    jclass ownedClass_ = nullptr;
};

// Calls the static void method `method` of `cls` without arguments, as JavaCall does, and
// returns whether the platform rejected the call (JavaCall::failedOnPlatform). The call has
// ended (and a worker thread is detached again) when this returns, so a completion that this
// makes the caller run does not run inside it.
bool platformRejects(const char* where, jclass cls, jmethodID method);

}  // namespace jni
}  // namespace vexa
