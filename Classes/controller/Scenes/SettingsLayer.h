// The settings screen: the music and sound On/Off switches.
#pragma once

#include "controller/Scenes/BaseMenuLayer.h"
#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}
class ToggleButton;

// Each switch is a pair of toggles ("Off" left, "On" right) around an arrow that turns half a
// turn, in 0.5 s, whenever the switch changes; the arrow of a switch that is off starts at 180
// degrees. The side matching the stored state is pressed and takes no touches. While an arrow
// turns, taps on any switch are ignored. The states are read from and written to SoundManager
// (stored and flushed at the tap); nothing here starts or stops music. The close button pops
// the running scene.
//
// Click sounds: the music switches and sound "On" click through QNButton, sound "Off" does not;
// turning sound on then plays one click, after it is enabled. So turning sound off is silent and
// turning it on clicks exactly once.
class SettingsLayer : public BaseMenuLayer {
  public:
    // Null when the layer cannot be made.
    static SettingsLayer* create();

    // Builds the whole screen from the stored switch states.
    SettingsLayer();
    ~SettingsLayer() override;

    // The close button and the four toggles, their pressed states and handlers.
    void initializeButtons();
    // Turns the music arrow (true) or the sound arrow (false) by +180 degrees in 0.5 s; switch
    // taps are ignored until it ends.
    void twistArrow(bool isMusic);

  private:
    void onSwitchTouched(eng::Object* sender, eng::ui::Widget::TouchEventType type);

    eng::Sprite* musicArrow = nullptr;
    eng::Sprite* soundArrow = nullptr;
    ToggleButton* musicOnButton = nullptr;
    ToggleButton* musicOffButton = nullptr;
    ToggleButton* soundOnButton = nullptr;
    ToggleButton* soundOffButton = nullptr;
    bool isArrowTurning = false;
};
