// The Android bridge of the native Facebook share dialogs, matched to their answers by codes.
#pragma once

#include <string>

#include "jni/vexa/facebook/PendingCompletions.h"
#include "vexa/facebook/Dialog.h"

namespace vexa::facebook {
class OpenGraphActionShareDialogParams;
class ShareDialogParams;
}  // namespace vexa::facebook

namespace vexa {
namespace jni {

// Calls the static methods of "com/vexa/facebook/Dialog"; the platform answers each presented
// dialog through nativeCompleteDialog with its request code. Main thread only.
class DialogAndroid {
  public:
    DialogAndroid() = delete;

    // The platform's "canPresentShareDialog"; false when it cannot be asked or throws. The
    // Open Graph check asks the same Java method through its own cached id.
    static bool canPresent(vexa::facebook::ShareDialogParams* params);
    static bool canPresent(vexa::facebook::OpenGraphActionShareDialogParams* params);

    // Logs "DialogAndroid::show - showing dialog #%ld...", takes the next code, keeps
    // `completion` under it unless it is empty, and calls "presentShareDialog" with the code
    // and the parameters' map as a Bundle. Null parameters send an empty Bundle. A platform
    // that rejects the dialog (a Java exception) never answers it: the completion runs at once,
    // before this returns, with {"didCancel": false, "completionGesture": "", "postId": ""}
    // and kCallNotSentError.
    static void present(vexa::facebook::ShareDialogParams* params,
                        const vexa::facebook::Dialog::Completion& completion);
    // The same through "presentShareOpenGraphActionDialog"; an action map at "action" is sent
    // as its JSON text. The caller's parameters are left as they were.
    static void present(vexa::facebook::OpenGraphActionShareDialogParams* params,
                        const vexa::facebook::Dialog::Completion& completion);

    // The platform's answer to the dialog with `code`: runs the completion waiting under it
    // with a new autoreleased Graph object {"didCancel", "completionGesture", "postId"} and the
    // error unchanged. A code with nothing waiting changes nothing.
    static void onComplete(RequestCode code, bool didCancel, const std::string& completionGesture,
                           const std::string& postId, int error);

    // The last code issued; 0 at load.
    static RequestCode _requestCode;
    static PendingCompletions<vexa::facebook::Dialog::Completion> _callbacks;
};

}  // namespace jni
}  // namespace vexa
