// The two-step rating prompt: whether the player likes the game, then whether to rate it.
#pragma once

#include <functional>
#include <utility>

#include "controller/Dialogs/BaseDialogLayer.h"

namespace eng {
class Label;
}
class QNButton;

// The picture "rate_dialog/rate_dialog_background@2x.png" over the default dim. The first Yes
// turns the question into the store prompt and keeps the dialog open; a second Yes answers
// true, No answers false at either step, and both then hide the dialog. The dialog does not go
// to the store itself: its opener does on true.
class RateDialog : public BaseDialogLayer {
  public:
    using Callback = std::function<void(bool rate)>;

    // Null when the dialog cannot be made.
    static RateDialog* create();

    RateDialog();
    ~RateDialog() override;
    // The base's initialisation, then, when it succeeds, the buttons, the question and the
    // handlers.
    bool init() override;

    virtual Callback getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }

  private:
    void setOnClickListneres();
    void onYes();

    QNButton* yesButton_ = nullptr;
    QNButton* noButton_ = nullptr;
    eng::Label* questionLabel_ = nullptr;
    bool askedToRate = false;  // the first Yes showed the store prompt
    Callback callback_;
};
