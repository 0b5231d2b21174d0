// Calls into the platform side: environment, local references and pending exceptions.
#include "jni/vexa/facebook/JavaCall.h"

#include "engine/base/Log.h"
#include "jni/vexa/facebook/Helper.h"

namespace vexa {
namespace jni {
namespace {

// The exception's toString(), or "" when even that fails.
std::string describe(JNIEnv* env, jthrowable exception) {
    jclass type = env->GetObjectClass(exception);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    // The method id stays usable without this reference, since the exception object keeps its
    // class loaded.
    env->DeleteLocalRef(type);
    if (!toString) {
        env->ExceptionClear();
        return std::string();
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(exception, toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::string();
    }
    std::string result = Helper::jString2String(env, text);
    env->DeleteLocalRef(text);
    return result;
}

}  // namespace

bool clearJavaException(JNIEnv* env, const char* where) {
    if (!env->ExceptionCheck())
        return false;
    jthrowable exception = env->ExceptionOccurred();
    // Cleared before the text is read: describe calls into Java, which JNI forbids while an
    // exception is pending. The local reference taken above keeps the exception object reachable.
    env->ExceptionClear();
    eng::log("%s - Java exception: %s", where, describe(env, exception).c_str());
    env->DeleteLocalRef(exception);
    return true;
}

JavaCall::JavaCall(const char* where, jclass cls, jmethodID method)
    : where_(where), class_(cls), method_(method) {
    // With a null class or method no thread is attached and env_ stays null, so ready() and
    // failedOnPlatform() are both false: a completion issued for the call keeps waiting instead of
    // getting kCallNotSentError.
    if (cls && method) {
        thread_.emplace();
        env_ = thread_->env();
    }
    if (!env_)
        eng::log("%s - Java platform not ready", where_);
}

JavaCall::JavaCall(const char* where, const char* classPath, const char* method,
                   const char* descriptor)
    : where_(where), thread_(std::in_place), class_(nullptr), method_(nullptr) {
    env_ = thread_->env();
    if (!env_) {
        eng::log("%s - Java platform not ready", where_);
        return;
    }
    ownedClass_ = env_->FindClass(classPath);
    // Skipped for a missing class, because the failed lookup has left an exception pending.
    if (ownedClass_)
        method_ = env_->GetStaticMethodID(ownedClass_, method, descriptor);
    class_ = ownedClass_;
    // The clearing stands first so that it runs even when method_ is null. Here env_ is set, so a
    // failed lookup does count as failedOnPlatform().
    failed_ = clearJavaException(env_, where_) || !method_;
}

JavaCall::~JavaCall() {
    // locals_ fills only while ready(), so env_ is not null here.
    for (jobject local : locals_)
        env_->DeleteLocalRef(local);
    if (ownedClass_)
        env_->DeleteLocalRef(ownedClass_);
}

bool JavaCall::threw() {
    if (!clearJavaException(env_, where_))
        return false;
    failed_ = true;
    return true;
}

template <class Local>
Local JavaCall::keep(Local local) {
    if (!local) {
        // One failed argument stops the rest: if the graph path of a request cannot be made,
        // bundle() then returns null, callVoid() sends nothing and failedOnPlatform() is true.
        failed_ = true;
        clearJavaException(env_, where_);
        return nullptr;
    }
    locals_.push_back(local);
    return local;
}

jstring JavaCall::string(const std::string& text) {
    return ready() ? keep(Helper::string2jString(env_, text)) : nullptr;
}

jobjectArray JavaCall::stringArray(const std::vector<std::string>& texts) {
    return ready() ? keep(Helper::stringList2jStringArray(env_, texts)) : nullptr;
}

jobject JavaCall::bundle(const eng::VariantMap& map) {
    if (!ready())
        return nullptr;
    // A platform that lacks the Bundle class gets no call rather than a crash.
    const bool platformHasBundles = Helper::jBundleClassID && Helper::jBundleConstructor;
    // The null goes through keep so that the call is marked failed, not merely left without an
    // argument.
    return keep(platformHasBundles ? Helper::valueMap2jBundle(env_, map) : nullptr);
}

std::string JavaCall::takeString(jobject answer) {
    auto text = static_cast<jstring>(answer);
    std::string result = Helper::jString2String(env_, text);
    env_->DeleteLocalRef(text);
    return result;
}

bool platformRejects(const char* where, jclass cls, jmethodID method) {
    JavaCall call(where, cls, method);
    call.callVoid();
    // False also covers a call that was not ready, so it does not prove that the method ran.
    return call.failedOnPlatform();
}

}  // namespace jni
}  // namespace vexa
