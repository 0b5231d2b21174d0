// Graph requests through the platform's Request class, and the native that ends them.
#include "jni/vexa/facebook/RequestAndroid.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"
#include "jni/vexa/facebook/PendingCompletions.h"
#include "jni/vexa/facebook/ScopedBundle.h"
#include "vexa/facebook/GraphObject.h"
#include "vexa/facebook/Request.h"
#include "vexa/utils/JsonUtils.h"

namespace vexa {
namespace jni {

// Sends Graph requests to the platform and pairs each answer with its completion through a request
// code. execute() stores the completion under a new code and passes that code along with the path,
// parameters and method; the native callback brings it back to onCallback(), which removes the
// entry and runs it. The counter and the map are static, so all instances share one sequence of
// codes.
std::int32_t RequestAndroid::_requestCode = 0;
std::map<long, RequestAndroid::Completion> RequestAndroid::_callbacks;

void RequestAndroid::execute(vexa::facebook::Request* request, const Completion& completion) {
    // The code is not issued yet, so the log predicts it: with the counter at 0 it prints #1, and
    // issueRequestCode then returns 1.
    eng::log("RequestAndroid::execute - executing request #%ld...",
             static_cast<long>(_requestCode) + 1);
    const long code = issueRequestCode(_requestCode, _callbacks, completion);
    JavaCall call("RequestAndroid::execute", Helper::jRequestClassID,
                  Helper::jRequestRequestMethodID);
    jstring graphPath = call.string(request->getGraphPath());
    const ScopedBundle params(call, request->getParams());
    // This also covers a failed graphPath: string() marks the call as failed, and the bundle built
    // after it then stays null.
    if (params.get())
        call.callVoid(static_cast<jlong>(code), graphPath, params.get(),
                      static_cast<jint>(request->getMethod()));
}

void RequestAndroid::onCallback(long code, int error, const std::string& resultJson) {
    eng::log("Request_nativeCallback - error = %d", error);
    eng::log("Request_nativeCallback - Result = %s", resultJson.c_str());
    const Completion completion = takeCompletion(_callbacks, code);
    if (completion)
        completion(error,
                   vexa::facebook::GraphObject::create(vexa::utils::JsonUtils::parse(resultJson)));
}

}  // namespace jni
}  // namespace vexa

// Called by the platform side on the engine's main thread, once per request code.
extern "C" JNIEXPORT void JNICALL Java_com_vexa_facebook_Request_nativeCallback(
    JNIEnv* env, jclass /*requestClass*/, jlong requestCode, jint error, jstring /*unused*/,
    jstring resultJson) {
    vexa::jni::RequestAndroid::onCallback(static_cast<long>(requestCode), error,
                                          vexa::jni::Helper::jString2String(env, resultJson));
}
