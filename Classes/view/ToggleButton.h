// The On/Off switch of the settings screen: a titled button that shows its chosen state.
#pragma once

#include <string>

#include "view/QNButton.h"

// Pictures "on_off_transparent.png" (normal) and "on_off_button@2x.png" (selected and
// disabled), title in "Dosis-SemiBold.otf" at 37 on the button's own label. A pressed toggle is
// disabled and not bright, so it shows "on_off_button@2x.png" and takes no touches.
class ToggleButton : public QNButton {
  public:
    // Null when the button cannot be made.
    static ToggleButton* create(const std::string& title);

    using QNButton::init;
    virtual bool init(std::string title);

    void setPressed(bool pressed);
    // False until setPressed(true).
    bool isPressed() const { return pressedState; }

  protected:
    bool pressedState = false;
};
