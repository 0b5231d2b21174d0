// Web dialogs through the platform's WebDialog class, and the native that answers them.
#include "jni/vexa/facebook/WebDialogAndroid.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"
#include "jni/vexa/facebook/PendingCompletions.h"
#include "vexa/utils/JsonUtils.h"

namespace vexa {
namespace jni {

RequestCode WebDialogAndroid::_requestCode = 0;
PendingCompletions<vexa::facebook::WebDialog::Callback> WebDialogAndroid::_callbacks;

namespace {

// Shows `dialog` under `code`; whether the platform rejected it.
bool rejected(RequestCode code, const vexa::facebook::WebDialog& dialog) {
    JavaCall call("WebDialogAndroid::show", Helper::jWebDialogClassID,
                  Helper::jWebDialogShowMethodID);
    jstring name = call.string(dialog.getDialog());
    jobject params = call.bundle(dialog.getParams());
    call.callVoid(static_cast<jlong>(code), name, params);
    return call.failedOnPlatform();
}

}  // namespace

void WebDialogAndroid::show(vexa::facebook::WebDialog* dialog) {
    eng::log("WebDialogAndroid::show - showing dialog #%lld...",
             static_cast<long long>(_requestCode) + 1);
    const RequestCode code = issueRequestCode(_requestCode, _callbacks, dialog->getCallback());
    if (!rejected(code, *dialog))
        return;
    // No answer will come: the dialog ends now, as one that failed. The callback may let the
    // dialog go, so nothing of it is used afterwards.
    const vexa::facebook::WebDialog::Callback unanswered = takeCompletion(_callbacks, code);
    if (unanswered)
        unanswered(kCallNotSentError, eng::VariantMap());
}

void WebDialogAndroid::onComplete(RequestCode code, int error, const std::string& resultJson) {
    eng::log("Dialog_nativeCompleteAppRequest - request code = %lld, error = %d",
             static_cast<long long>(code), error);
    eng::log("Dialog_nativeCompleteAppRequest - json response = %s", resultJson.c_str());
    const vexa::facebook::WebDialog::Callback callback = takeCompletion(_callbacks, code);
    if (!callback)
        return;
    eng::VariantMap result;
    // An array, a scalar or text that is not JSON leaves the map empty.
    vexa::utils::JsonUtils::parse(resultJson, result);
    callback(error, result);
}

}  // namespace jni
}  // namespace vexa

// Called by the platform side on the engine's main thread, once per shown web dialog.
extern "C" JNIEXPORT void JNICALL Java_com_vexa_facebook_WebDialog_nativeCompleteAppRequest(
    JNIEnv* env, jclass /*webDialogClass*/, jlong requestCode, jint error, jstring /*unused*/,
    jstring resultJson) {
    vexa::jni::WebDialogAndroid::onComplete(requestCode, error,
                                            vexa::jni::Helper::jString2String(env, resultJson));
}
