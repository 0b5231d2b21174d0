// Three ways to coins side by side: a rewarded video, the coin shop and the free chest.
#pragma once

#include "controller/Dialogs/BaseDialogLayer.h"
#include "controller/Dialogs/DialogPresence.h"

namespace eng {
class Label;
class ColorLayer;
}  // namespace eng
class QNButton;

// The default dialog picture and dim, built whole by the constructor. The offers refresh at
// once and then every 1.0 s: the video picture follows AdMobManager::isRewardedVideoAvailable
// (the button stays tappable either way), the chest shows open or closed with its countdown.
//
// Watch video asks the platform for a video, also when none is ready. A rewarded result makes
// the "+coins" label fly up with the coin sound and credits the video coins
// (BalanceUpdateType::Video, the amount of that moment) 1.2 s later, and sends the
// rewarded-video event; every result preloads the next video. A result that comes after the
// dialog is gone, or while the fly-up is cut short by closing, credits nothing; the event and
// the preload still go out. Buy shows the coin shop on the running scene and closes this
// dialog. The open chest credits the pick coins at once (BalanceUpdateType::Pick) and the dialog
// stays; the closed chest does nothing. Close hides the dialog.
class EarnCoinsDialog : public BaseDialogLayer {
  public:
    // Null when the dialog cannot be made. The opener adds it to the running scene and shows it.
    static EarnCoinsDialog* create();

    EarnCoinsDialog();
    ~EarnCoinsDialog() override;
    // The base's initialisation; the content is built already.
    bool init() override;

    // Refreshes the video offer and the chest: open with the countdown hidden, or closed with
    // the time left as "%02d:%02d". Run by the constructor and then every 1.0 s.
    void onTimerUpdate(float);
    // The video offer's picture: "watch_video" while a video is ready, else "watch_disabled".
    void updateRewardedVideoButton();
    // One offer frame: a 130 x 130 grey square with a one-unit border, placed by its lower-left
    // corner.
    eng::ColorLayer* createGrayRect();
    // The close, watch-video, buy and chest handlers.
    void setOnClickListneres();
    // The "+coins" fly-up by the video offer; the video coins are credited when it ends.
    void showEarnCoinsAnimation();

  private:
    void addContent();
    void watchVideo();
    void openShop();
    void pickChest();

    QNButton* chestButton = nullptr;
    QNButton* buyButton = nullptr;
    QNButton* watchVideoButton = nullptr;
    eng::Label* timerLabel = nullptr;
    eng::Label* rewardedCoinsLabel = nullptr;
    QNButton* closeButton = nullptr;
    dialogs::Presence presence_;
};
