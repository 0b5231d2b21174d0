// Builders of the dialogs' shared elements, with the looks every dialog keeps to.
#include "controller/Dialogs/DialogElements.h"

#include <utility>

#include "common/utils/CommonUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"

namespace dialogs {

// Makes the labels, pictures and buttons that the dialogs are put together from, so that fonts,
// scales and offsets are fixed in one place. The specific builders rest on the general ones: rules
// and coins come from makeSprite(), texts and prices from makeLabel(), and titled buttons from
// setButtonTitle(). They return elements not yet added to a parent, so the caller can still change
// the anchor or position before adding them.
const char* const kMediumFont = "Dosis-Medium.otf";
const char* const kSemiBoldFont = "Dosis-SemiBold.otf";

namespace {

const float kRetinaScale = 0.5f;  // pictures named "@2x"
const float kRuleScale = 0.4f;
const float kWideButtonScale = 0.4f;
const float kPictureTitleSize = 60;
const float kPictureTitlePaddingY = -170;  // puts the title under the picture
const float kCornerInset = 20;
const eng::Vec2 kCoinOffset(0, 105);
const eng::Vec2 kPriceOffset(-10, 0);
const float kPriceSize = 30;

}  // namespace

eng::Sprite* makeSprite(const std::string& file, float scale, eng::Vec2 position) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    // The empty sprite lets callers set an anchor or add the child without testing for null.
    if (sprite == nullptr)
        sprite = eng::Sprite::create();
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    sprite->setScale(scale);
    sprite->setPosition(position);
    return sprite;
}

eng::Sprite* makeRule(float y) {
    return makeSprite("dotted_line.png", kRuleScale, eng::Vec2(0, y));
}

// `alignment` arranges the lines inside the label, while `anchor` decides which point of the label
// lies on `position`. The two are independent: a left-aligned label with anchor (0.5, 0.5) is
// still centred on its position.
eng::Label* makeLabel(const std::string& text, const char* font, float size,
                      eng::TextHAlignment alignment, eng::Vec2 anchor, eng::Vec2 position,
                      eng::Rgba colour) {
    eng::Label* label = eng::Label::createWithTTF(text, font, size);
    label->setTextColor(colour);
    label->setHorizontalAlignment(alignment);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

eng::Label* makeCentredText(const std::string& text, float size, eng::Vec2 position) {
    return makeLabel(text, kMediumFont, size, eng::TextHAlignment::Center, eng::Vec2(0.5f, 0.5f),
                     position);
}

void setButtonTitle(QNButton* button, const std::string& title, const char* font, float size,
                    float paddingY) {
    button->setTitleText(title, true);
    button->setTitleFontName(font);
    button->setTitleFontSize(size);
    button->setPadding(0, paddingY);
}

QNButton* makeTitledButton(const std::string& normal, const std::string& selected, float scale,
                           const std::string& title, const char* font, float titleSize,
                           float paddingY) {
    QNButton* button = QNButton::create(normal, selected);
    button->setScale(scale);
    setButtonTitle(button, title, font, titleSize, paddingY);
    return button;
}

QNButton* makeWideButton(const std::string& title, float titleSize, float paddingY,
                         eng::Vec2 position, const char* font) {
    QNButton* button =
        makeTitledButton("dialog_button_normal@2x.png", "dialog_button_selected@2x.png",
                         kWideButtonScale, title, font, titleSize, paddingY);
    // The position is the middle of the bottom edge, so a button placed at (0, -210) rises from y
    // -210. A caller that sets another anchor afterwards changes what its position means.
    button->setAnchorPoint(eng::Vec2(0.5f, 0));
    button->setPosition(position);
    return button;
}

QNButton* makePictureButton(const std::string& picture, const std::string& title,
                            eng::Vec2 position) {
    QNButton* button = QNButton::create(picture, "");
    button->setScale(kRetinaScale);
    setButtonTitle(button, title, kMediumFont, kPictureTitleSize, kPictureTitlePaddingY);
    button->setPosition(position);
    return button;
}

QNButton* makeCornerCloseButton() {
    const eng::Size window = eng::Director::instance().getWinSize();
    QNButton* button = QNButton::create("no_moves_dialog/close_button@2x.png", "");
    button->setScale(kRetinaScale);
    button->setAnchorPoint(eng::Vec2(1, 1));
    // The origin is the dialog's centre, so the corner lies half a window away on each axis. In a
    // window of 960 by 640 the button's own top-right corner lands at (460, 300).
    button->setPosition(window.width / 2 - kCornerInset, window.height / 2 - kCornerInset);
    return button;
}

QNButton* makeMenuCloseButton(const std::string& selected, eng::Vec2 position) {
    QNButton* button = QNButton::create("menu_close_button@2x.png", selected);
    button->setScale(kRetinaScale);
    button->setPosition(position);
    return button;
}

// Takes the button's position and returns the coin 105 units above it; makePriceLabel() then wants
// the coin's position, not the button's. For a button at (0, 0) the coin is at (0, 105) and the
// label's left edge at (-10, 105).
eng::Sprite* makePriceCoin(eng::Vec2 buttonPosition) {
    return makeSprite("buy_dialog/initial_money@2x.png", kRetinaScale,
                      buttonPosition + kCoinOffset);
}

std::string priceText(int price) {
    // Only exactly 0 reads "Free"; a negative price would be written as a number.
    return price == 0 ? "Free" : int_to_string(price);
}

eng::Label* makePriceLabel(eng::Vec2 coinPosition, int price) {
    return makeLabel(priceText(price), kMediumFont, kPriceSize, eng::TextHAlignment::Left,
                     eng::Vec2(0, 0.5f), coinPosition + kPriceOffset);
}

// The action moves into the listener and stays there, so whatever it captures, such as a dialog's
// bare `this`, must be valid for as long as the button can be touched. Other touch events are
// ignored.
void onTouchEnded(QNButton* button, std::function<void()> action) {
    button->addClickListener(
        [action = std::move(action)](eng::Object*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::Ended)
                action();
        });
}

}  // namespace dialogs
