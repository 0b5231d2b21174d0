// The game's button: pictures, click sound and its own title label.
#include "view/QNButton.h"

#include <utility>

#include "common/manager/core/SoundManager.h"
#include "engine/scene/Label.h"
#include "view/ScreenElements.h"

namespace {

// Adds a click sound and an optional title label to the engine button. Two members steer the
// title: whether ttfTitle exists decides where the font setters go, while useTTFTitle, set by the
// latest setTitleText, also has to be true for setPadding to act.
const char* const kClickSound = "button_click.mp4";
const float kTitleFontSize = 24;

}  // namespace

QNButton* QNButton::create(const std::string& normal, const std::string& selected) {
    return eng::createAutoreleasedWith<QNButton>(
        [&](QNButton& button) { return button.init(normal, selected); });
}

bool QNButton::init(const std::string& normal, std::string selected) {
    if (!Button::init())
        return false;
    loadTextures(normal, selected, selected);
    return true;
}

void QNButton::addClickListener(ClickListener listener) {
    addTouchEventListener(
        [listener = std::move(listener)](eng::Object* sender, TouchEventType type) {
            if (type == TouchEventType::Ended)
                SoundManager::playEffect(kClickSound, false);
            if (listener)
                listener(sender, type);
        });
}

void QNButton::setTitleText(const std::string& text, bool useTTF) {
    useTTFTitle = useTTF;
    if (!useTTF) {
        Button::setTitleText(text);
        return;
    }
    if (ttfTitle != nullptr) {
        // Only the text changes, so the font and any shift made by setPadding survive.
        ttfTitle->setString(text);
        return;
    }
    ttfTitle = eng::Label::createWithTTF(text, elements::kMediumFont, kTitleFontSize);
    // After a failure ttfTitle stays null, so the next call with useTTF true tries again.
    if (ttfTitle == nullptr)
        return;
    const eng::Size& size = getContentSize();
    ttfTitle->setPosition(size.width / 2, size.height / 2);
    ttfTitle->setHorizontalAlignment(eng::TextHAlignment::Center);
    ttfTitle->setVerticalAlignment(eng::TextVAlignment::Center);
    addChild(ttfTitle);
}

void QNButton::setTitleFontName(const std::string& name) {
    if (ttfTitle != nullptr)
        ttfTitle->setSystemFontName(name);
    else
        Button::setTitleFontName(name);
}

void QNButton::setTitleFontSize(float size) {
    if (ttfTitle != nullptr)
        ttfTitle->setSystemFontSize(size);
    else
        Button::setTitleFontSize(size);
}

void QNButton::setPadding(float dx, float dy) {
    if (!useTTFTitle || ttfTitle == nullptr)
        return;
    // Shifts add up: in a 100 x 40 button the title starts at (50, 20), and two calls with (0, 3)
    // leave it at (50, 26).
    ttfTitle->setPosition(ttfTitle->getPosition() + eng::Vec2(dx, dy));
}
