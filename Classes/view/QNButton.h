// The game's button: two pictures, the click sound, and a title on a TTF label of its own.
#pragma once

#include <string>

#include "engine/ui/Button.h"

namespace eng {
class Label;
}

// Every tappable control of the game. The selected picture is also the disabled one, so a
// disabled button looks pressed.
//
// A titled button carries its title on its own label: call setTitleText(text, true) first, then
// setTitleFontName, setTitleFontSize and setPadding. Font settings made before the own label
// exists go to the engine button's title, which shows no text, and the own label then starts
// in "Dosis-Medium.otf" at 24.
class QNButton : public eng::ui::Button {
  public:
    // Takes the sender (the button) and the touch event type.
    using ClickListener = eng::ui::Widget::TouchEventCallback;

    // Null when the engine button cannot be made; a picture that cannot be loaded leaves its
    // look empty (one log line from the texture cache).
    static QNButton* create(const std::string& normal, const std::string& selected);

    using eng::ui::Button::init;
    // Initialises the engine button, then loads `normal` as the normal picture and `selected`
    // as the selected and the disabled picture; the pictures do not affect the result.
    virtual bool init(const std::string& normal, std::string selected);

    // Replaces any earlier listener. Every touch event reaches `listener` (when it is set); on
    // ended, "button_click.mp4" plays first, even without a listener.
    void addClickListener(ClickListener listener);

    // useTTF false sets the engine button's own title. useTTF true shows `text` on the own
    // label, made at the first such call (centred in the button); later calls change its text
    // only. The last call decides whether setPadding acts.
    void setTitleText(const std::string& text, bool useTTF);
    // These go to the own label once it exists, whatever setTitleText said last; before that
    // to the engine button's title.
    void setTitleFontName(const std::string& name);
    void setTitleFontSize(float size);
    // Moves the own label by (dx, dy) from where it is (calls add up); nothing unless the last
    // setTitleText used the own label.
    void setPadding(float dx, float dy);

    bool isUsingTTFTitle() const { return useTTFTitle; }
    // The own title label, or null before the first setTitleText(text, true).
    eng::Label* getTTFTitle() const { return ttfTitle; }

  protected:
    bool useTTFTitle = false;
    eng::Label* ttfTitle = nullptr;  // a child of the button
};
