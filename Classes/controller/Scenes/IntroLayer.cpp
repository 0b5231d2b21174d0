// The first-run overlay: its layout, the pausing of its parent's touches and the one tap.
#include "controller/Scenes/IntroLayer.h"

#include "controller/Dialogs/DialogElements.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

const float kMargin = 70;  // of the button from the right and bottom edges
const char* const kButtonPicture = "intro_screen/intro_cicle@2x.png";
const char* const kArrowPicture = "intro_screen/intro_arrow@2x.png";
const eng::Rgba kDimColour(30, 30, 30, 153);
// All three of the button, the arrow and the label hang from this corner, so their positions name
// their right and bottom edges.
const eng::Vec2 kBottomRight(1, 0);
const eng::Vec2 kArrowOffset(-25, -10);  // from the button's left edge, at its middle
const eng::Vec2 kLabelOffset(-15, -5);   // from the arrow's left edge and its bottom
const float kLabelSize = 40;

eng::ColorLayer* makeStrip(float x, float y, float width, float height) {
    eng::ColorLayer* strip = eng::ColorLayer::create(kDimColour, width, height);
    strip->setPosition(x, y);
    return strip;
}

}  // namespace

IntroLayer* IntroLayer::create() {
    return eng::createAutoreleased<IntroLayer>();
}

// Every piece is placed from the button's measured size, so the button is made first and the rest
// follows from right to left: button, arrow, label.
bool IntroLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    setSwallowsTouches(true);
    const eng::Size& window = eng::Director::instance().getWinSize();

    QNButton* button = QNButton::create(kButtonPicture, kButtonPicture);
    if (button == nullptr) {
        return false;
    }
    button->setAnchorPoint(kBottomRight);
    button->setScale(elements::kRetinaScale);
    button->setPosition(window.width - kMargin, kMargin);
    dialogs::onTouchEnded(button, [this] { onButtonTapped(); });
    addChild(button, 0);

    // The button's size at scale 1; on screen it shows at half of it.
    const float buttonWidth = button->getContentSize().width;
    const float buttonHeight = button->getContentSize().height;
    addDimStrips(buttonWidth, buttonHeight);

    // The button's height is halved by the scale and halved again to reach its middle, hence the
    // division by 4. In a 1024 x 768 window with a 200 x 200 picture the sum is (854, 120), and
    // the offset moves it to (829, 110).
    const eng::Vec2 arrowPosition =
        eng::Vec2(window.width - buttonWidth / 2 - kMargin, buttonHeight / 4 + kMargin) +
        kArrowOffset;
    eng::Sprite* arrow = elements::makeSprite(kArrowPicture, elements::kRetinaScale, arrowPosition);
    arrow->setAnchorPoint(kBottomRight);
    addChild(arrow, 0);

    // The arrow's content size is also the unscaled one, so half of it is its width on screen. An
    // arrow 120 wide at (829, 110) puts the label's corner at (754, 105).
    const eng::Vec2 labelPosition =
        eng::Vec2(arrowPosition.x - arrow->getContentSize().width / 2, arrowPosition.y) +
        kLabelOffset;
    addChild(elements::makeLabel("Click here", elements::kSemiBoldFont, kLabelSize,
                                 eng::TextHAlignment::Right, kBottomRight, labelPosition,
                                 eng::Rgba(eng::Rgb::white(), 255)),
             0);
    return true;
}

// The strips meet without overlapping, since a translucent colour drawn twice would show darker.
// With a 1024 x 768 window and a 200 x 200 picture the left strip spans x 0 to 854, the right one
// 954 to 1024 and the top one starts at y 170, which leaves a 100 x 100 hole at (854, 70) for the
// button.
void IntroLayer::addDimStrips(float buttonWidth, float buttonHeight) {
    const eng::Size& window = eng::Director::instance().getWinSize();
    const float shownWidth = buttonWidth / 2;
    const float shownHeight = buttonHeight / 2;
    addChild(makeStrip(0, 0, window.width, kMargin), 0);                                   // bottom
    addChild(makeStrip(0, kMargin, window.width - shownWidth - kMargin, shownHeight), 0);  // left
    addChild(makeStrip(window.width - kMargin, kMargin, kMargin, shownHeight), 0);         // right
    addChild(
        makeStrip(0, shownHeight + kMargin, window.width, window.height - kMargin - shownHeight),
        0);  // top
}

void IntroLayer::onEnter() {
    Layer::onEnter();
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    if (getParent() != nullptr) {
        dispatcher.pauseEventListenersForTarget(getParent(), true);
    }
    // Must follow the pause, which reaches this layer too as a child of the parent; in the other
    // order the button would be left deaf.
    dispatcher.resumeEventListenersForTarget(this, true);
}

void IntroLayer::onButtonTapped() {
    // Kept alive through the callback, which may remove the overlay itself.
    retain();
    if (getParent() != nullptr) {
        eng::Director::instance().getEventDispatcher().resumeEventListenersForTarget(getParent(),
                                                                                     true);
    }
    dialogs::callIfSet(callback_);
    removeFromParentAndCleanup(true);
    // Gives back the hold taken above. The layer may be destroyed here, so nothing after this line
    // may touch a member.
    release();
}
