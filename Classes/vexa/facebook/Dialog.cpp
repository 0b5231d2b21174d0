// The share dialog: the facade forwards to the Android bridge.
#include "vexa/facebook/Dialog.h"

#include "jni/vexa/facebook/DialogAndroid.h"
#include "vexa/facebook/ShareDialogParams.h"

namespace vexa::facebook {

// The parameters' type alone selects between the share and the Open Graph variant, here and in the
// bridge call.
bool Dialog::canPresent(ShareDialogParams* params) {
    return vexa::jni::DialogAndroid::canPresent(params);
}

void Dialog::present(ShareDialogParams* params, const Completion& completion) {
    vexa::jni::DialogAndroid::present(params, completion);
}

bool Dialog::canPresent(OpenGraphActionShareDialogParams* params) {
    return vexa::jni::DialogAndroid::canPresent(params);
}

void Dialog::present(OpenGraphActionShareDialogParams* params, const Completion& completion) {
    vexa::jni::DialogAndroid::present(params, completion);
}

// Does not ask canPresent itself, so the caller must have done so before.
void Dialog::presentShareLink(const std::string& link, const std::string& name,
                              const std::string& caption, const std::string& description,
                              const std::string& picture, const Completion& completion) {
    ShareDialogParams* params = ShareDialogParams::create();
    if (params == nullptr)
        return;
    // Each text goes to its setter as given, an empty one included; nothing is left out here.
    params->setLink(link);
    params->setName(name);
    params->setCaption(caption);
    params->setDescription(description);
    params->setPicture(picture);
    // The pointer's type picks the ShareDialogParams overload, which hands the completion on to
    // the bridge.
    present(params, completion);
}

}  // namespace vexa::facebook
