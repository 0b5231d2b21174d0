// The Facebook session's natives: the platform side creates the session and reports its state.
#include <jni.h>

#include "jni/vexa/facebook/Helper.h"
#include "vexa/facebook/Session.h"

using vexa::facebook::Session;
using vexa::jni::Helper;

// Called by the platform side on the engine's main thread, before launching finishes: fills the
// bridge cache and creates the active session.
extern "C" JNIEXPORT void JNICALL Java_com_vexa_facebook_Session_nativeInit(
    JNIEnv* env, jclass /*sessionClass*/, jint state, jstring appId, jobjectArray permissions) {
    Helper::initialize(env);
    Session::initActiveSession(static_cast<Session::State>(state),
                               Helper::jString2String(env, appId),
                               Helper::jStringArray2StringList(env, permissions));
}

// Called by the platform side on the engine's main thread at every change of the session's
// state or permissions. Before nativeInit there is no session to tell.
extern "C" JNIEXPORT void JNICALL Java_com_vexa_facebook_Session_nativeUpdateState(
    JNIEnv* env, jclass /*sessionClass*/, jint state, jobjectArray permissions,
    jstring /*third: carries nothing the native side uses*/) {
    const std::vector<std::string> granted = Helper::jStringArray2StringList(env, permissions);
    Session* session = Session::getActiveSession();
    if (session)
        session->updateState(static_cast<Session::State>(state), granted, nullptr);
}
