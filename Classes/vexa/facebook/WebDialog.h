// A Facebook web dialog ("feed", "apprequests") shown by the platform side.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/RefVector.h"
#include "engine/base/Variant.h"

namespace vexa::facebook {

class WebDialogImpl;

// One web dialog: the platform's dialog name, its parameters (sent as a Bundle) and a callback
// that receives the platform's error (0 success) and its answer as a string-keyed map (empty
// when the answer was not a JSON object). Builders make these (FeedDialogBuilder,
// RequestDialogBuilder). Main thread only.
class WebDialog : public eng::Object {
  public:
    using Callback = std::function<void(int error, const eng::VariantMap& result)>;

    // A new autoreleased dialog holding the three values.
    static WebDialog* create(const std::string& dialog, const eng::VariantMap& params,
                             const Callback& callback);

    // Empty name, parameters and callback.
    WebDialog();
    WebDialog(const std::string& dialog, const eng::VariantMap& params, const Callback& callback);
    ~WebDialog() override;

    bool init() { return true; }

    const std::string& getDialog() const { return dialog_; }
    void setDialog(const std::string& dialog) { dialog_ = dialog; }
    const eng::VariantMap& getParams() const { return params_; }
    // Replaces the whole map.
    void setParams(const eng::VariantMap& params) { params_ = params; }
    const Callback& getCallback() const { return callback_; }
    void setCallback(const Callback& callback) { callback_ = callback; }

    // Asks the platform to show the dialog. Until the answer comes the dialog stays in
    // `_dialogs`, which retains it, so the caller need not keep it. The callback is wrapped
    // first: the answer runs the callback set before `show` (when there is one), then lets the
    // dialog go. Showing a dialog that is still shown asserts; it is then shown once more, with
    // its own answer. A dialog that the platform rejects (a Java exception) gets no answer: it
    // ends at once, before `show` returns, as a failed one (error -1, an empty map).
    void show();

    // The dialogs waiting for their answers, in the order shown.
    static eng::RefVector<WebDialog> _dialogs;

  private:
    std::string dialog_;
    eng::VariantMap params_;
    Callback callback_;
    std::unique_ptr<WebDialogImpl> impl_;
};

}  // namespace vexa::facebook
