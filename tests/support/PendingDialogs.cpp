// Resetting the web-dialog and share-dialog bridges between tests.
#include "support/PendingDialogs.h"

#include "jni/vexa/facebook/DialogAndroid.h"
#include "jni/vexa/facebook/WebDialogAndroid.h"
#include "vexa/facebook/WebDialog.h"

namespace testing_support {

// Clears the static state of the three bridge classes directly; the waiting completions are
// dropped from the maps here without being called by this function.
void forgetPendingFacebookDialogs() {
    vexa::facebook::WebDialog::_dialogs.clear();
    vexa::jni::WebDialogAndroid::_requestCode = 0;
    vexa::jni::WebDialogAndroid::_callbacks.clear();
    vexa::jni::DialogAndroid::_requestCode = 0;
    vexa::jni::DialogAndroid::_callbacks.clear();
}

}  // namespace testing_support
