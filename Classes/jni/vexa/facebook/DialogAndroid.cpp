// Share dialogs through the platform's Dialog class, and the native that answers them.
#include "jni/vexa/facebook/DialogAndroid.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"
#include "jni/vexa/facebook/PendingCompletions.h"
#include "jni/vexa/facebook/ScopedBundle.h"
#include "vexa/facebook/GraphObject.h"
#include "vexa/facebook/OpenGraphActionShareDialogParams.h"
#include "vexa/facebook/ShareDialogParams.h"
#include "vexa/utils/JsonUtils.h"

namespace vexa {
namespace jni {

// Shows share dialogs on the platform side and leads each answer back to the completion that was
// passed in with the dialog. Both `present` overloads reduce their parameters to a map;
// `presentWith` then files the completion under a new request code and sends that code with the
// map. The platform later hands the code back to the native function at the end, and `onComplete`
// uses it to find the completion. The counter and the table of completions are shared by both
// directions without a lock, so both have to stay on one thread.
std::int32_t DialogAndroid::_requestCode = 0;
std::map<long, vexa::facebook::Dialog::Completion> DialogAndroid::_callbacks;

namespace {

// Gives an empty map for null parameters and for a value that is not a string-keyed map, so the
// callers need no check of their own. The result is a copy, which the Open Graph overload relies
// on when it changes an entry.
eng::VariantMap mapOf(const vexa::facebook::GraphObject* params) {
    if (params == nullptr || params->getValue().type() != eng::VariantType::Map)
        return eng::VariantMap();
    return params->getValue().asMap();
}

// Issues the next code for `completion` and calls `method` with it and the map as a Bundle.
void presentWith(const char* where, jmethodID method, const eng::VariantMap& params,
                 const vexa::facebook::Dialog::Completion& completion) {
    // The counter still holds the last code at this point, so the log adds 1: the first dialog
    // after load reads #1.
    eng::log("DialogAndroid::show - showing dialog #%ld...",
             static_cast<long>(DialogAndroid::_requestCode) + 1);
    const long code =
        issueRequestCode(DialogAndroid::_requestCode, DialogAndroid::_callbacks, completion);
    JavaCall call(where, Helper::jDialogClassID, method);
    const ScopedBundle bundle(call, params);
    if (bundle.get())
        call.callVoid(static_cast<jlong>(code), bundle.get());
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

void DialogAndroid::onComplete(long code, bool didCancel, const std::string& completionGesture,
                               const std::string& postId, int error) {
    // The completion is held in a local, so it may present another dialog, and so add to
    // `_callbacks`, while it is running.
    const vexa::facebook::Dialog::Completion completion = takeCompletion(_callbacks, code);
    if (!completion)
        return;
    const eng::VariantMap answer = {
        {"didCancel", didCancel}, {"completionGesture", completionGesture}, {"postId", postId}};
    completion(vexa::facebook::GraphObject::create(eng::Variant(answer)), error);
}

}  // namespace jni
}  // namespace vexa

// Called by the platform side on the engine's main thread, once per presented share dialog.
extern "C" JNIEXPORT void JNICALL Java_com_vexa_facebook_Dialog_nativeCompleteDialog(
    JNIEnv* env, jclass /*dialogClass*/, jlong requestCode, jboolean didCancel,
    jstring completionGesture, jstring postId, jint error) {
    // Where long has 32 bits the cast narrows the jlong, but the codes come from a 32-bit counter,
    // so none is cut. A null gesture or post id arrives in `onComplete` as empty text.
    vexa::jni::DialogAndroid::onComplete(static_cast<long>(requestCode), didCancel != JNI_FALSE,
                                         vexa::jni::Helper::jString2String(env, completionGesture),
                                         vexa::jni::Helper::jString2String(env, postId), error);
}
