// The main menu: five buttons revealed one by one along trails of dots, and the back button.
#pragma once

#include "controller/Scenes/BaseMenuLayer.h"
#include "engine/base/Vec2.h"

namespace eng {
class CallFunc;
class Label;
class Sequence;
}  // namespace eng
class QNButton;

// Pushed in a scene of its own over the road map or over a game. The five menu buttons stand
// in a W around (W / 2, H - 180): settings, souvenirs, network, leaderboard and contact, which
// are buttons 1 to 5 of the reveal. Each starts invisible at full size; button 1 pops in to
// half size, then a trail of dots runs from button i to button i + 1, which pops in with its
// caption when the trail arrives. Buttons take touches at once, also while still invisible.
//
// Settings, Souvenirs and Contact push their screens, which return with a pop to the menu as it
// was left; Network and Leaderboard only click; back pops the running scene. The reveal runs
// once per layer, on engine actions that pause while another screen covers the menu and stop
// with the layer.
class MainMenuLayer : public BaseMenuLayer {
  public:
    // Null when the layer cannot be made.
    static MainMenuLayer* create();

    // Builds the screen, starts the reveal and attaches the handlers; false only when the base
    // fails.
    bool init() override;

    // Starts the reveal with button 1.
    void showButtonsWithAnimation();
    // A new call action that, when run, starts the dot trail from button `index` (1 to 4) to the
    // next one, from where button `index` stands then; for any other index it does nothing.
    eng::CallFunc* callBackForButtonAnimation(int index);
    // Draws `count` dots one after another, each (dx, dy) beyond the previous one starting from
    // `position`, each fading in over 0.01 s before the next; the dots stay. After the last one
    // (at once for a count of 0) calls callBackForDots(index).
    void showDotsFromPosition(eng::Vec2 position, int dx, int dy, int count, int index);
    // The end of trail `index` (1 to 4): pops in button index + 1 and its caption, and goes on
    // with the next trail. Any other index does nothing.
    void callBackForDots(int index);
    // A new pop-in: opaque at once, then scaled to 0.7 and to 0.5 in 0.2 s each.
    eng::Sequence* popupSequence();
    // The six buttons' handlers, each acting when a touch ends, after the button's click.
    void addTouchEventListeners();

  private:
    // Button and caption `index` of the reveal (1 to 5), or null.
    QNButton* revealButton(int index) const;
    eng::Label* revealLabel(int index) const;
    // Pops in button `index` and its caption; the button goes on with its trail.
    void popIn(int index);

    QNButton* backButton = nullptr;
    QNButton* settingsButton = nullptr;
    QNButton* souvenirsButton = nullptr;
    QNButton* networkButton = nullptr;
    QNButton* leaderboardButton = nullptr;
    QNButton* contactButton = nullptr;
    eng::Label* settingsLabel = nullptr;
    eng::Label* souvenirsLabel = nullptr;
    eng::Label* networkLabel = nullptr;
    eng::Label* leaderboardLabel = nullptr;
    eng::Label* contactLabel = nullptr;
};
