// The Android bridge of the Facebook web dialogs, matched to their answers by request codes.
#pragma once

#include <string>

#include "jni/vexa/facebook/PendingCompletions.h"
#include "vexa/facebook/WebDialog.h"
#include "vexa/facebook/WebDialogImpl.h"

namespace vexa {
namespace jni {

// Calls the static "show" of "com/vexa/facebook/WebDialog" with a request code, the dialog's
// name and its parameters as a Bundle; the platform answers every web dialog, whatever its
// name, through nativeCompleteAppRequest with that code. Main thread only.
class WebDialogAndroid : public vexa::facebook::WebDialogImpl {
  public:
    // Logs "WebDialogAndroid::show - showing dialog #%ld...", takes the next code, keeps a copy
    // of the dialog's callback under it when there is one, and calls the platform. A platform
    // that cannot be reached gets no call; the callback then waits for good. A platform that
    // rejects the dialog (a Java exception) never answers it: the callback runs at once, before
    // `show` returns, with kCallNotSentError and an empty map.
    void show(vexa::facebook::WebDialog* dialog) override;

    // The platform's answer to the dialog with `code`: logs the code, the error and the JSON
    // text, then runs the callback waiting under the code with the error unchanged and the
    // answer's map (an empty map when the text is not a JSON object). A code with nothing
    // waiting changes nothing.
    static void onComplete(RequestCode code, int error, const std::string& resultJson);

    // The last code issued; 0 at load.
    static RequestCode _requestCode;
    static PendingCompletions<vexa::facebook::WebDialog::Callback> _callbacks;
};

}  // namespace jni
}  // namespace vexa
