// Web dialogs through the platform's WebDialog class, and the native that answers them.
#include "jni/vexa/facebook/WebDialogAndroid.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"
#include "jni/vexa/facebook/PendingCompletions.h"
#include "jni/vexa/facebook/ScopedBundle.h"
#include "vexa/utils/JsonUtils.h"

namespace vexa {
namespace jni {

std::int32_t WebDialogAndroid::_requestCode = 0;
std::map<long, vexa::facebook::WebDialog::Callback> WebDialogAndroid::_callbacks;

void WebDialogAndroid::show(vexa::facebook::WebDialog* dialog) {
    eng::log("WebDialogAndroid::show - showing dialog #%ld...",
             static_cast<long>(_requestCode) + 1);
    const long code = issueRequestCode(_requestCode, _callbacks, dialog->getCallback());
    JavaCall call("WebDialogAndroid::show", Helper::jWebDialogClassID,
                  Helper::jWebDialogShowMethodID);
    jstring name = call.string(dialog->getDialog());
    const ScopedBundle params(call, dialog->getParams());
    if (params.get())
        call.callVoid(static_cast<jlong>(code), name, params.get());
}

void WebDialogAndroid::onComplete(long code, int error, const std::string& resultJson) {
    eng::log("Dialog_nativeCompleteAppRequest - request code = %ld, error = %d", code, error);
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
    vexa::jni::WebDialogAndroid::onComplete(static_cast<long>(requestCode), error,
                                            vexa::jni::Helper::jString2String(env, resultJson));
}
