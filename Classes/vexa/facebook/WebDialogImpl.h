// The platform side of a Facebook web dialog.
#pragma once

namespace vexa::facebook {

class WebDialog;

// Shows a dialog on one platform; vexa::jni::WebDialogAndroid on Android. The platform answers
// later by running a copy of the dialog's callback as it was when `show` was called: the
// callback lets the dialog go, which may destroy it and the callback it holds.
class WebDialogImpl {
  public:
    virtual ~WebDialogImpl() = default;
    virtual void show(WebDialog* dialog) = 0;
};

}  // namespace vexa::facebook
