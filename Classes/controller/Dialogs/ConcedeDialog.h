// The question whether to end the game: Yes or Not yet. No screen opens it.
#pragma once

#include <functional>
#include <utility>

#include "controller/Dialogs/BaseDialogLayer.h"

// The default dialog picture and dim. Each button calls the callback (when set) with its answer,
// true for Yes, false for Not yet, and then hides the dialog.
class ConcedeDialog : public BaseDialogLayer {
  public:
    using Callback = std::function<void(bool concede)>;

    // Null when the dialog cannot be made.
    static ConcedeDialog* create();

    ConcedeDialog();
    ~ConcedeDialog() override;
    // Builds the content, then returns the base's initialisation.
    bool init() override;

    virtual Callback getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }

  private:
    Callback callback_;
};
