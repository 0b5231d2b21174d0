// One call from a bridge into a cached static platform method, with the bridges' safe habits.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace vexa {
namespace jni {

// Clears a pending Java exception and logs it as "<where> - Java exception: <its text>".
// Returns whether one was pending. JNI allows no other call while an exception is pending.
bool clearJavaException(JNIEnv* env, const char* where);

// A call of the static method `method` of the class `cls`, both taken from the bridge cache,
// on the calling thread's JNI environment. `where` names the bridge operation in log lines
// ("AdMobManagerAndroid::loadRewardedVideo").
//
// When the process has no Java machine or the cache lacks the class or the method (before the
// platform's nativeInit, or outside Android), the call is not ready: it logs
// "<where> - Java platform not ready" and every call below does nothing and gives its default.
// After each call a pending Java exception is cleared and logged, and the call gives its
// default too. Java strings made through `string` are deleted when the object ends.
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

    // Arguments made for the call and deleted when the object ends; null when the call is not
    // ready. A Java string of `text`, a String[] of `texts` (Helper::stringList2jStringArray).
    // Bundles come from ScopedBundle.
    jstring string(const std::string& text);
    jobjectArray stringArray(const std::vector<std::string>& texts);

    // Whether the call reached the method and returned without an exception.
    template <class... Args>
    bool callVoid(Args... args) {
        if (!ready())
            return false;
        env_->CallStaticVoidMethod(class_, method_, args...);
        return !clearJavaException(env_, where_);
    }

    // The method's answer; false when it could not be asked or threw.
    template <class... Args>
    bool callBoolean(Args... args) {
        if (!ready())
            return false;
        const jboolean answer = env_->CallStaticBooleanMethod(class_, method_, args...);
        return !clearJavaException(env_, where_) && answer != JNI_FALSE;
    }

    // The text of the method's String answer; empty when it could not be asked, threw or
    // answered null.
    template <class... Args>
    std::string callString(Args... args) {
        if (!ready())
            return std::string();
        jobject answer = env_->CallStaticObjectMethod(class_, method_, args...);
        return clearJavaException(env_, where_) ? std::string() : takeString(answer);
    }

  private:
    std::string takeString(jobject answer);
    // Keeps `local` for deletion; a null one means making it failed, which makes the call fail.
    template <class Local>
    Local keep(Local local);

    const char* where_;
    JNIEnv* env_ = nullptr;
    jclass class_;
    jmethodID method_;
    bool failed_ = false;
    std::vector<jobject> locals_;
    jclass ownedClass_ = nullptr;
};

}  // namespace jni
}  // namespace vexa
