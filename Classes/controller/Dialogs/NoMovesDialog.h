// The dialog that tells the player the deal has no move left: Replay, New, Map and close.
#pragma once

#include <functional>
#include <utility>

#include "controller/Dialogs/BaseDialogLayer.h"

class QNButton;

// The player's choice, passed on as a plain integer by value.
enum class NoMovesDialogCallBackType : int {
    NEW_GAME = 0,
    REPLAY = 1,
    MAP = 2,  // the game ends as lost
    CLOSE = 3,
};

// No background picture, the default dim. "Oops!" and "There are no more possible moves" beside
// a ship; the price of the current sub-level stands over New and Replay ("Free" for 0). Each
// button calls the callback (when set) with its choice and then hides the dialog.
class NoMovesDialog : public BaseDialogLayer {
  public:
    using Callback = std::function<void(NoMovesDialogCallBackType)>;

    // Null when the dialog cannot be made.
    static NoMovesDialog* create(int price);

    explicit NoMovesDialog(int price);
    ~NoMovesDialog() override;
    // The base's initialisation, then, when it succeeds, the content.
    bool init() override;

    virtual Callback getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }

  private:
    void build();
    void setClickListeners();

    QNButton* closeButton_ = nullptr;
    QNButton* replayButton_ = nullptr;
    QNButton* newButton_ = nullptr;
    QNButton* mapButton_ = nullptr;
    int price_;
    Callback callback_;
};
