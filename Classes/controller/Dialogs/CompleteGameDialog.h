// The result of a deal, won or lost: title, stars, moves, coins and time, Next, and on a win the
// sparkles and the share buttons.
#pragma once

#include <string>

#include "controller/Dialogs/BaseDialogLayer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class QNButton;

// The default dialog picture and dim. The dialog has no callback: Next unloads the sparkle
// sheet, removes the dialog from its parent (not through hideDialog(), so the parent's
// listeners stay paused) and pops the running scene.
class CompleteGameDialog : public BaseDialogLayer {
  public:
    // `moves` and `coins` as decimal text, `time` as formatAsHourString gives it; `stars` turns
    // that many stars gold on a win (all stay gray on a loss). Null when the dialog cannot be
    // made.
    static CompleteGameDialog* create(std::string moves, std::string coins, std::string time,
                                      int stars, bool win);

    CompleteGameDialog();
    ~CompleteGameDialog() override;
    using BaseDialogLayer::init;
    // Runs the layer's own initialisation, then builds the dialog; false only when the former
    // fails.
    bool init(const std::string& moves, const std::string& coins, const std::string& time,
              int stars, bool win);

    // The shares of a won deal, one for each tap on their buttons.
    void shareTwitter();
    void shareFacbook();

  private:
    void addCelebration(int stars, eng::Sprite* const (&starSprites)[3]);
    void addTouchEventListeners();
    void onNext();

    QNButton* nextButton_ = nullptr;
    QNButton* twitterButton_ = nullptr;   // only on a win
    QNButton* facebookButton_ = nullptr;  // only on a win
    eng::Label* coinsLabel_ = nullptr;
    eng::Label* timeLabel_ = nullptr;
    eng::Label* movesLabel_ = nullptr;
    bool win_ = false;
};
