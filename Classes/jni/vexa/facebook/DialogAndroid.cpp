// Share dialogs through the platform's Dialog class, and the native that answers them.
#include "jni/vexa/facebook/DialogAndroid.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"
#include "jni/vexa/facebook/PendingCompletions.h"
#include "vexa/facebook/GraphObject.h"
#include "vexa/facebook/OpenGraphActionShareDialogParams.h"
#include "vexa/facebook/ShareDialogParams.h"
#include "vexa/utils/JsonUtils.h"

namespace vexa {
namespace jni {

RequestCode DialogAndroid::_requestCode = 0;
PendingCompletions<vexa::facebook::Dialog::Completion> DialogAndroid::_callbacks;

namespace {

// Gives an empty map for null parameters and for a value that is not a string-keyed map, so the
// callers need no check of their own. The result is a copy, which the Open Graph overload relies
// on when it changes an entry.
eng::VariantMap mapOf(const vexa::facebook::GraphObject* params) {
    if (params == nullptr || params->getValue().type() != eng::VariantType::Map)
        return eng::VariantMap();
    return params->getValue().asMap();
}

vexa::facebook::GraphObject* answerOf(bool didCancel, const std::string& completionGesture,
                                      const std::string& postId) {
    const eng::VariantMap answer = {
        {"didCancel", didCancel}, {"completionGesture", completionGesture}, {"postId", postId}};
    return vexa::facebook::GraphObject::create(eng::Variant(answer));
}

// Calls `method` with `code` and the map as a Bundle; whether the platform rejected it.
bool rejected(const char* where, jmethodID method, RequestCode code,
              const eng::VariantMap& params) {
    JavaCall call(where, Helper::jDialogClassID, method);
    jobject bundle = call.bundle(params);
    call.callVoid(static_cast<jlong>(code), bundle);
    return call.failedOnPlatform();
}

// Issues the next code for `completion` and presents the dialog under it. A dialog that the
// platform rejects is never answered, so its completion runs at once.
void presentWith(const char* where, jmethodID method, const eng::VariantMap& params,
                 const vexa::facebook::Dialog::Completion& completion) {
    eng::log("DialogAndroid::show - showing dialog #%lld...",
             static_cast<long long>(DialogAndroid::_requestCode) + 1);
    const RequestCode code =
        issueRequestCode(DialogAndroid::_requestCode, DialogAndroid::_callbacks, completion);
    if (!rejected(where, method, code, params))
        return;
    const vexa::facebook::Dialog::Completion unanswered =
        takeCompletion(DialogAndroid::_callbacks, code);
    if (unanswered)
        unanswered(answerOf(false, std::string(), std::string()), kCallNotSentError);
}

}  // namespace

bool DialogAndroid::canPresent(vexa::facebook::ShareDialogParams* /*params*/) {
    JavaCall call("DialogAndroid::canPresentShareDialog", Helper::jDialogClassID,
                  Helper::jDialogCanPresentShareDialogMethodID);
    return call.callBoolean();
}

bool DialogAndroid::canPresent(vexa::facebook::OpenGraphActionShareDialogParams* /*params*/) {
    JavaCall call("DialogAndroid::canPresentShareActionDialog", Helper::jDialogClassID,
                  Helper::jDialogCanPresentShareActionDialogMethodID);
    return call.callBoolean();
}

void DialogAndroid::present(vexa::facebook::ShareDialogParams* params,
                            const vexa::facebook::Dialog::Completion& completion) {
    presentWith("DialogAndroid::presentShareDialog", Helper::jDialogPresentShareDialogMethodID,
                mapOf(params), completion);
}

void DialogAndroid::present(vexa::facebook::OpenGraphActionShareDialogParams* params,
                            const vexa::facebook::Dialog::Completion& completion) {
    eng::VariantMap sent = mapOf(params);
    // Written into a copy: the caller's action stays a map, so presenting it again sends the
    // same text.
    const auto action = sent.find("action");
    // Only a map is turned into text. Left as a map it would become a nested Bundle in the
    // conversion, not the JSON String sent here; an action that is already text passes through
    // unchanged.
    if (action != sent.end() && action->second.type() == eng::VariantType::Map)
        action->second = vexa::utils::JsonUtils::toJsonString(action->second.asMap());
    presentWith("DialogAndroid::presentShareActionDialog",
                Helper::jDialogPresentShareActionDialogMethodID, sent, completion);
}

void DialogAndroid::onComplete(RequestCode code, bool didCancel,
                               const std::string& completionGesture, const std::string& postId,
                               int error) {
    const vexa::facebook::Dialog::Completion completion = takeCompletion(_callbacks, code);
    if (completion)
        completion(answerOf(didCancel, completionGesture, postId), error);
}

}  // namespace jni
}  // namespace vexa

// Called by the platform side on the engine's main thread, once per presented share dialog.
extern "C" JNIEXPORT void JNICALL Java_com_vexa_facebook_Dialog_nativeCompleteDialog(
    JNIEnv* env, jclass /*dialogClass*/, jlong requestCode, jboolean didCancel,
    jstring completionGesture, jstring postId, jint error) {
    vexa::jni::DialogAndroid::onComplete(requestCode, didCancel != JNI_FALSE,
                                         vexa::jni::Helper::jString2String(env, completionGesture),
                                         vexa::jni::Helper::jString2String(env, postId), error);
}
