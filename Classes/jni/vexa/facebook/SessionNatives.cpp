// The Facebook session's natives: the platform side's first call fills the bridge cache.
#include <jni.h>

#include "jni/vexa/facebook/Helper.h"

// Called by the platform side on the engine's main thread, before launching finishes.
extern "C" JNIEXPORT void JNICALL
Java_com_vexa_facebook_Session_nativeInit(JNIEnv* env, jclass /*sessionClass*/, jint /*state*/,
                                          jstring /*appId*/, jobjectArray /*permissions*/) {
    vexa::jni::Helper::initialize(env);
    // PLACEHOLDER (Facebook session): convert the application id and the permissions and create
    // the active session here with vexa::facebook::Session::initActiveSession(state, id,
    // permissions).
}
