// The notice that the backend could not be reached, with OK.
#pragma once

#include <functional>
#include <utility>

#include "controller/Dialogs/BaseDialogLayer.h"

// The default dialog picture and dim. OK unloads the sparkle sheet, runs the callback (when
// set) and hides the dialog.
class NoNetworkDialog : public BaseDialogLayer {
  public:
    using Callback = std::function<void()>;

    // Null when the dialog cannot be made.
    static NoNetworkDialog* create();

    NoNetworkDialog();
    ~NoNetworkDialog() override;
    // Builds the content, then returns the base's initialisation.
    bool init() override;

    virtual Callback getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }

  private:
    void onOk();

    Callback callback_;
};
