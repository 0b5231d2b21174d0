// Graph requests through the platform's Request class, and the native that ends them.
#include "jni/vexa/facebook/RequestAndroid.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"
#include "vexa/facebook/GraphObject.h"
#include "vexa/facebook/Request.h"
#include "vexa/utils/JsonUtils.h"

namespace vexa {
namespace jni {

std::int32_t RequestAndroid::_requestCode = 0;
std::map<std::int64_t, RequestAndroid::Completion> RequestAndroid::_callbacks;

void RequestAndroid::execute(vexa::facebook::Request* request, const Completion& completion) {
    eng::log("RequestAndroid::execute - executing request #%ld...",
             static_cast<long>(_requestCode) + 1);
    const std::int64_t code = ++_requestCode;
    if (completion)
        _callbacks[code] = completion;

    JavaCall call("RequestAndroid::execute", Helper::jRequestClassID,
                  Helper::jRequestRequestMethodID);
    jstring graphPath = call.string(request->getGraphPath());
    jobject params = call.bundle(request->getParams());
    call.callVoid(static_cast<jlong>(code), graphPath, params,
                  static_cast<jint>(request->getMethod()));
}

void RequestAndroid::onCallback(std::int64_t code, int error, const std::string& resultJson) {
    eng::log("Request_nativeCallback - error = %d", error);
    eng::log("Request_nativeCallback - Result = %s", resultJson.c_str());
    auto found = _callbacks.find(code);
    if (found == _callbacks.end())
        return;
    // Forgotten before it runs, so that the code is completed at most once even when the
    // completion sends further requests or the platform answers again from inside it.
    const Completion completion = std::move(found->second);
    _callbacks.erase(found);
    completion(error,
               vexa::facebook::GraphObject::create(vexa::utils::JsonUtils::parse(resultJson)));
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
