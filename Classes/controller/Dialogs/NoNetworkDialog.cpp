// The no-network notice: title, message, the ship and OK.
#include "controller/Dialogs/NoNetworkDialog.h"

#include "controller/Dialogs/DialogElements.h"
#include "controller/Dialogs/SparkleAnimation.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

// Builds the lost-connection notice and handles its single OK button, which frees the sparkle
// frames before it answers and closes.
NoNetworkDialog* NoNetworkDialog::create() {
    return eng::createAutoreleased<NoNetworkDialog>();
}

NoNetworkDialog::NoNetworkDialog() : BaseDialogLayer("", kDefaultDimOpacity) {}

NoNetworkDialog::~NoNetworkDialog() = default;

bool NoNetworkDialog::init() {
    addChild(dialogs::makeCentredText("WHOOOPS!", 30, eng::Vec2(0, 170)));
    addChild(dialogs::makeCentredText("No internet connection found...", 25, eng::Vec2(0, 100)));
    addChild(elements::makeSprite("no_connection_ship@2x.png", elements::kRetinaScale,
                                  eng::Vec2(0, -10)));
    addChild(dialogs::makeRule(135));
    addChild(dialogs::makeRule(-125));
    QNButton* ok = dialogs::makeWideButton("OK", 70, 5, eng::Vec2(0, -210));
    addChild(ok);
    dialogs::onTouchEnded(ok, [this] { onOk(); });
    // The content is already attached when the base initialises, and only the base's result
    // decides what is returned.
    return BaseDialogLayer::init();
}

// The sheet is unloaded before the callback runs. A callback that starts new sparkles therefore
// loads the sheet afresh, and its frames are not removed behind it.
void NoNetworkDialog::onOk() {
    dialogs::unloadSparkleSheet();
    dialogs::answerThenHide(this, callback_);
}
