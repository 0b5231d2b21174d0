// Graph requests through the platform's Request class, and the native that ends them.
#include "jni/vexa/facebook/RequestAndroid.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"
#include "jni/vexa/facebook/PendingCompletions.h"
#include "vexa/facebook/GraphObject.h"
#include "vexa/facebook/Request.h"
#include "vexa/utils/JsonUtils.h"

namespace vexa {
namespace jni {

RequestCode RequestAndroid::_requestCode = 0;
PendingCompletions<RequestAndroid::Completion> RequestAndroid::_callbacks;

namespace {

vexa::facebook::GraphObject* answerOf(const std::string& resultJson) {
    return vexa::facebook::GraphObject::create(vexa::utils::JsonUtils::parse(resultJson));
}

// Sends `request` under `code`; whether the platform rejected it.
bool rejected(RequestCode code, const vexa::facebook::Request& request) {
    JavaCall call("RequestAndroid::execute", Helper::jRequestClassID,
                  Helper::jRequestRequestMethodID);
    jstring graphPath = call.string(request.getGraphPath());
    jobject params = call.bundle(request.getParams());
    call.callVoid(static_cast<jlong>(code), graphPath, params,
                  static_cast<jint>(request.getMethod()));
    return call.failedOnPlatform();
}

}  // namespace

void RequestAndroid::execute(vexa::facebook::Request* request, const Completion& completion) {
    eng::log("RequestAndroid::execute - executing request #%lld...",
             static_cast<long long>(_requestCode) + 1);
    const RequestCode code = issueRequestCode(_requestCode, _callbacks, completion);
    if (!rejected(code, *request))
        return;
    // No answer will come: the request ends now, as one that failed.
    const Completion unanswered = takeCompletion(_callbacks, code);
    if (unanswered)
        unanswered(kCallNotSentError, answerOf(std::string()));
}

void RequestAndroid::onCallback(RequestCode code, int error, const std::string& resultJson) {
    eng::log("Request_nativeCallback - error = %d", error);
    eng::log("Request_nativeCallback - Result = %s", resultJson.c_str());
    const Completion completion = takeCompletion(_callbacks, code);
    if (completion)
        completion(error, answerOf(resultJson));
}

}  // namespace jni
}  // namespace vexa

// Called by the platform side on the engine's main thread, once per request code.
extern "C" JNIEXPORT void JNICALL Java_com_vexa_facebook_Request_nativeCallback(
    JNIEnv* env, jclass /*requestClass*/, jlong requestCode, jint error, jstring /*unused*/,
    jstring resultJson) {
    vexa::jni::RequestAndroid::onCallback(requestCode, error,
                                          vexa::jni::Helper::jString2String(env, resultJson));
}
