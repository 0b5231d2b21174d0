// The pause menu of the play scene: New, Replay, Menu, Map and close.
#pragma once

#include <functional>
#include <utility>

#include "controller/Dialogs/BaseDialogLayer.h"

class QNButton;

// The player's choice, passed on as a plain integer by value.
enum class GameMenuDialogCallBackType : int {
    NEW_GAME = 0,
    REPLAY = 1,
    MAIN_MENU = 2,
    MAP = 3,  // the game ends as lost
    CLOSE = 4,
};

// No background picture, dim alpha 200. The price of the current sub-level stands over New and
// Replay ("Free" for 0). Each button calls the callback (when set) with its choice and then
// hides the dialog; the callback runs while the dialog is still on its parent.
class GameMenuDialog : public BaseDialogLayer {
  public:
    using Callback = std::function<void(GameMenuDialogCallBackType)>;
    static constexpr int kDimAlpha = 200;

    // Null when the dialog cannot be made.
    static GameMenuDialog* create(int price);

    explicit GameMenuDialog(int price);
    ~GameMenuDialog() override;
    // The base's initialisation, then, when it succeeds, the buttons, coins and prices.
    bool init() override;

    virtual Callback getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }

  private:
    void build();
    void setClickListeners();

    QNButton* newButton_ = nullptr;
    QNButton* replayButton_ = nullptr;
    QNButton* menuButton_ = nullptr;
    QNButton* mapButton_ = nullptr;
    QNButton* closeButton_ = nullptr;
    int price_;
    Callback callback_;
};
