// The confirmation of a paid undo: the charge, Ok and close.
#pragma once

#include <functional>
#include <utility>

#include "controller/Dialogs/BaseDialogLayer.h"

// The default dialog picture and dim. The undo price and whether the balance covers it are read
// once, when the dialog is built: Ok is disabled (showing its selected picture, taking no
// touch) while the balance is below the price, and stays so whatever the balance does later.
// The dialog never hides itself: Ok answers true, close false, and the opener hides it.
class UndoMoveDialog : public BaseDialogLayer {
  public:
    using Callback = std::function<void(bool confirmed)>;

    // Null when the dialog cannot be made.
    static UndoMoveDialog* create();

    UndoMoveDialog();
    ~UndoMoveDialog() override;
    // Builds the content, then returns the base's initialisation.
    bool init() override;

    virtual Callback getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }

  private:
    Callback callback_;
};
