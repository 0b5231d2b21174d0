// Web dialogs: kept while the platform shows them, let go at the answer.
#include "vexa/facebook/WebDialog.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/WebDialogAndroid.h"

namespace vexa::facebook {

eng::RefVector<WebDialog> WebDialog::_dialogs;

namespace {

// Takes one reference of `dialog` out of `_dialogs`, when it is there. Only pointers are
// compared, so a dialog already let go is simply not found.
void letGoOnce(const WebDialog* dialog) {
    const std::vector<WebDialog*>& shown = WebDialog::_dialogs.items();
    const auto found = std::find(shown.begin(), shown.end(), dialog);
    if (found != shown.end())
        WebDialog::_dialogs.erase(static_cast<std::size_t>(found - shown.begin()));
}

}  // namespace

WebDialog* WebDialog::create(const std::string& dialog, const eng::VariantMap& params,
                             const Callback& callback) {
    return eng::createAutoreleased<WebDialog>(dialog, params, callback);
}

WebDialog::WebDialog() : impl_(std::make_unique<vexa::jni::WebDialogAndroid>()) {}

WebDialog::WebDialog(const std::string& dialog, const eng::VariantMap& params,
                     const Callback& callback)
    : WebDialog() {
    setDialog(dialog);
    setParams(params);
    setCallback(callback);
}

WebDialog::~WebDialog() = default;

void WebDialog::show() {
    eng::log("Dialog::show - showing %ld dialog(s)", static_cast<long>(_dialogs.size()));
    ENG_ASSERT(!_dialogs.contains(this), "Dialog::show - this dialog is being shown twice");
    _dialogs.pushBack(this);
    // The wrapper holds no reference: `_dialogs` keeps the dialog until the wrapper lets it go.
    const Callback previous = callback_;
    callback_ = [previous, this](int error, const eng::VariantMap& result) {
        if (previous)
            previous(error, result);
        letGoOnce(this);
    };
    impl_->show(this);
}

}  // namespace vexa::facebook
