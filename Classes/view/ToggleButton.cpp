// The On/Off toggle: fixed pictures, its title and the pressed state.
#include "view/ToggleButton.h"

#include "engine/scene/Label.h"
#include "view/ScreenElements.h"

namespace {

const char* const kNormalPicture = "on_off_transparent.png";
const char* const kPressedPicture = "on_off_button@2x.png";
const float kTitleFontSize = 37;

}  // namespace

ToggleButton* ToggleButton::create(const std::string& title) {
    return eng::createAutoreleasedWith<ToggleButton>(
        [&](ToggleButton& toggle) { return toggle.init(title); });
}

bool ToggleButton::init(std::string title) {
    if (!QNButton::init(kNormalPicture, kPressedPicture))
        return false;
    setTitleText(title, true);
    // The engine button's own title stays empty; it is set up as the visible label is.
    setTitleColor(eng::Rgb::white());
    getTitleLabel()->setHorizontalAlignment(eng::TextHAlignment::Center);
    setTitleFontName(elements::kSemiBoldFont);
    setTitleFontSize(kTitleFontSize);
    return true;
}

void ToggleButton::setPressed(bool pressed) {
    pressedState = pressed;
    const bool takesTouches = !pressed;
    setEnabled(takesTouches);
    setTouchEnabled(takesTouches);
    setBright(takesTouches);
}
