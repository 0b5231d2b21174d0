// Builders of the menu screens' shared elements.
#include "controller/Scenes/MenuScreenElements.h"

#include <utility>

#include "controller/Dialogs/DialogElements.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace screens {

// Supplies the menu screens with ready-made pictures, headings, dot rows and buttons, so that they
// share fonts, scales and corner distances. The builders return nodes that are not yet on stage,
// for the caller to add; addDotRows() instead adds its dots to the given parent itself.
const char* const kSquaresPicture = "squares.png";

namespace {

const float kHeadingSize = 50;
const float kTitleDepth = 40;  // below the window's top edge
const char* const kDotPicture = "dot@2x.png";
const int kDotZOrder = 500;
const float kDotStep = 15;
const float kRowGap = 30;
const char* const kClosePicture = "menu_close_button@2x.png";
const float kCornerInset = 15;

void addDotRow(eng::Node* parent, float firstX, float y, int count) {
    // Each x is computed from k, so a row of 33 from x 240 ends at 240 + 15 * 32 = 720. A count of
    // 0 adds nothing.
    for (int k = 0; k < count; ++k) {
        const eng::Vec2 position(firstX + kDotStep * static_cast<float>(k), y);
        parent->addChild(elements::makeSprite(kDotPicture, elements::kRetinaScale, position),
                         kDotZOrder);
    }
}

}  // namespace

eng::Sprite* makePicture(const std::string& file, eng::Vec2 anchor, eng::Vec2 position) {
    eng::Sprite* sprite = elements::makeSprite(file, elements::kRetinaScale, position);
    sprite->setAnchorPoint(anchor);
    return sprite;
}

eng::Label* makeHeading(const std::string& text, eng::Vec2 position) {
    return elements::makeLabel(text, elements::kSemiBoldFont, kHeadingSize,
                               eng::TextHAlignment::Center, eng::Vec2(0.5f, 1), position,
                               eng::Rgba(eng::Rgb::white(), 255));
}

eng::Label* makeScreenTitle(const std::string& text) {
    const eng::Size& window = eng::Director::instance().getWinSize();
    return makeHeading(text, eng::Vec2(window.width / 2, window.height - kTitleDepth));
}

// The start positions are fixed and do not follow the window's width. The rows span x 240 to 720
// and 165 to 795, so both are centred on x 480; a change to a count or to kDotStep needs new start
// values to keep that.
void addDotRows(eng::Node* parent, float firstRowY) {
    addDotRow(parent, 240, firstRowY, 33);
    addDotRow(parent, 165, firstRowY - kRowGap, 43);
}

QNButton* makeButton(const std::string& normal, const std::string& selected, eng::Vec2 position,
                     std::function<void()> action) {
    QNButton* button = elements::makeButton(normal, selected, elements::kRetinaScale,
                                            eng::Vec2(0.5f, 0.5f), position);
    if (action)
        dialogs::onTouchEnded(button, std::move(action));
    else
        button->addClickListener(nullptr);
    return button;
}

QNButton* makeCloseButton() {
    const eng::Size& window = eng::Director::instance().getWinSize();
    QNButton* button = makeButton(
        kClosePicture, "", eng::Vec2(window.width - kCornerInset, window.height - kCornerInset),
        [] { eng::Director::instance().popScene(); });
    // makeButton() anchors at the centre; with the anchor moved to the top-right corner, the
    // position given above becomes that corner's place.
    button->setAnchorPoint(eng::Vec2(1, 1));
    return button;
}

}  // namespace screens
