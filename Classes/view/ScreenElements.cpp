// The plain elements of the screens, dialogs and sceneries, with their stand-ins for missing art.
#include "view/ScreenElements.h"

#include "engine/scene/Sprite.h"
#include "view/QNButton.h"

namespace elements {

// Wraps creation and layout of sprites, labels and buttons in single calls. Both sprite makers
// pass their result through orStandIn, so a failed load becomes an empty sprite that can still be
// placed. Titled buttons are made in two steps, first the button and then its title, and the
// second step depends on the order of its calls.
const char* const kMediumFont = "Dosis-Medium.otf";
const char* const kSemiBoldFont = "Dosis-SemiBold.otf";

namespace {

// Missing art leaves a gap rather than a null sprite to trip over.
eng::Sprite* orStandIn(eng::Sprite* sprite) {
    return sprite != nullptr ? sprite : eng::Sprite::create();
}

}  // namespace

eng::Sprite* spriteOrStandIn(const std::string& file) {
    return orStandIn(eng::Sprite::create(file));
}

eng::Sprite* frameSpriteOrStandIn(const std::string& frameName) {
    return orStandIn(eng::Sprite::createWithSpriteFrameName(frameName));
}

eng::Sprite* makeSprite(const std::string& file, float scale, eng::Vec2 position) {
    // Needs no null check, as a missing picture has already been replaced by an empty sprite.
    eng::Sprite* sprite = spriteOrStandIn(file);
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    sprite->setScale(scale);
    sprite->setPosition(position);
    return sprite;
}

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

QNButton* makeButton(const std::string& normal, const std::string& selected, float scale,
                     eng::Vec2 anchor, eng::Vec2 position) {
    QNButton* button = QNButton::create(normal, selected);
    button->setScale(scale);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    return button;
}

void setButtonTitle(QNButton* button, const std::string& title, const char* font, float size,
                    float paddingY) {
    // Must come first: it creates the own label, and before that the font and size would go to the
    // engine button's title.
    button->setTitleText(title, true);
    button->setTitleFontName(font);
    button->setTitleFontSize(size);
    // Padding is added to the current position, so titling the same button twice with paddingY 5
    // moves its title by 10 in all.
    button->setPadding(0, paddingY);
}

QNButton* makeTitledButton(const std::string& normal, const std::string& selected, float scale,
                           const std::string& title, const char* font, float titleSize,
                           float paddingY) {
    // Anchor and position keep their defaults, so the caller has to place the button. The title is
    // a child and shrinks with it: size 24 at scale 0.5 appears as 12.
    QNButton* button = makeButton(normal, selected, scale);
    setButtonTitle(button, title, font, titleSize, paddingY);
    return button;
}

}  // namespace elements
