// The network screen: its layout and buttons.
#include "controller/Scenes/NetworkLayer.h"

#include "controller/Scenes/MenuScreenElements.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"

namespace {

// Builds the screen in its constructor from the shared element builders and the base's dot lines,
// and keeps no pointers to the parts, which live on as children of the layer.
const float kButtonOffsetX = 120;  // either side of the centre
const float kButtonDrop = 50;      // below the centre

}  // namespace

NetworkLayer::NetworkLayer() {
    // The places are worked out from the window size, so the director must know it before the
    // layer is constructed. The mermaid's right edge lies 120 units beyond the window's, and the
    // shark starts 10 units left of it.
    const eng::Size& window = eng::Director::instance().getWinSize();
    eng::Sprite* mermaid =
        screens::makePicture("mermaid@2x.png", eng::Vec2(1, 0), eng::Vec2(window.width + 120, 30));
    eng::Sprite* shark =
        screens::makePicture("shark@2x.png", eng::Vec2(0, 1), eng::Vec2(-10, window.height - 180));
    eng::Label* title = screens::makeScreenTitle("Network");
    addTopDotLines();
    addChild(mermaid, 0);
    addChild(shark, 0);
    addChild(title, 0);
    initializeButtons();
}

NetworkLayer::~NetworkLayer() = default;

// The constructor has already called this; another call would add a second set of buttons over the
// first.
void NetworkLayer::initializeButtons() {
    const eng::Size& window = eng::Director::instance().getWinSize();
    const float y = window.height / 2 - kButtonDrop;
    // The null action becomes an empty std::function, which makeButton() turns into a button that
    // only clicks. The two buttons stand 240 units apart, centre to centre.
    addChild(screens::makeButton("twitter_button_normal@2x.png", "twitter_button_selected@2x.png",
                                 {window.width / 2 - kButtonOffsetX, y}, nullptr),
             0);
    addChild(screens::makeButton("fb_button_normal@2x.png", "fb_button_selected@2x.png",
                                 {window.width / 2 + kButtonOffsetX, y}, nullptr),
             0);
    addChild(screens::makeCloseButton(), 0);
}
