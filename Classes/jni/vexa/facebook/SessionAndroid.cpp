// The session's requests to the platform through "com/vexa/facebook/Session".
#include "jni/vexa/facebook/SessionAndroid.h"

#include "jni/vexa/facebook/JavaCall.h"

namespace vexa {
namespace jni {
namespace {

// Forwards session operations to static Java methods, each through a short-lived JavaCall that
// looks up the class and method by name. Permission lists are turned into Java arrays owned by
// that JavaCall, so they last until the operation returns. The object itself keeps no state
// between operations.
const char* const kSessionClass = "com/vexa/facebook/Session";
// One String[] parameter and a void result; GetStaticMethodID finds a method only when its
// signature matches exactly.
const char* const kPermissionsDescriptor = "([Ljava/lang/String;)V";

// A call of one of the Session methods that take only a permission array.
void callWithPermissions(const char* where, const char* method,
                         const std::vector<std::string>& permissions) {
    JavaCall call(where, kSessionClass, method, kPermissionsDescriptor);
    jobjectArray array = call.stringArray(permissions);
    // If the array could not be made, the call is already marked as failed and callVoid does
    // nothing, so a null array is not sent.
    call.callVoid(array);
}

}  // namespace

void SessionAndroid::start() {
    JavaCall call("SessionAndroid::start", kSessionClass, "start", "()V");
    call.callVoid();
}

void SessionAndroid::open(bool allowLoginUI, const std::vector<std::string>& permissions,
                          vexa::facebook::DefaultAudience audience,
                          vexa::facebook::LoginBehavior behavior) {
    JavaCall call("SessionAndroid::open", kSessionClass, "open", "(Z[Ljava/lang/String;II)V");
    jobjectArray array = call.stringArray(permissions);
    // The arguments travel through C varargs unchecked, so their order and cast types must follow
    // the descriptor: Z, String[], I, I.
    call.callVoid(static_cast<jboolean>(allowLoginUI), array, static_cast<jint>(audience),
                  static_cast<jint>(behavior));
}

void SessionAndroid::close() {
    JavaCall call("SessionAndroid::close", kSessionClass, "close", "()V");
    call.callVoid();
}

void SessionAndroid::requestReadPermissions(const std::vector<std::string>& permissions) {
    callWithPermissions("SessionAndroid::requestReadPermissions", "requestReadPermissions",
                        permissions);
}

void SessionAndroid::requestPublishPermissions(const std::vector<std::string>& permissions) {
    callWithPermissions("SessionAndroid::requestPublishPermissions", "requestPublishPermissions",
                        permissions);
}

}  // namespace jni
}  // namespace vexa
