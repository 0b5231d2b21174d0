// The wait overlay and its turning clock.
#include "controller/Dialogs/ProgressDialog.h"

#include "controller/Dialogs/DialogElements.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Rotate.h"
#include "engine/scene/Sprite.h"
#include "view/ScreenElements.h"

namespace {

// Shows a clock picture that keeps turning until the overlay's owner takes it down.
const float kTurnSeconds = 0.5f;
const float kTurnDegrees = 90;

}  // namespace

ProgressDialog* ProgressDialog::create() {
    return eng::createAutoreleased<ProgressDialog>();
}

ProgressDialog::ProgressDialog() : BaseDialogLayer(kTransparentBackground, kDefaultDimOpacity) {}

ProgressDialog::~ProgressDialog() = default;

bool ProgressDialog::init() {
    // The result is held back so that the clock is added and started whatever the base reports.
    const bool initialised = BaseDialogLayer::init();
    eng::Sprite* clock = elements::makeSprite("clock_icon@2x.png", 1, eng::Vec2(0, 0));
    addChild(clock);
    // RotateBy is relative, so each repeat goes on from the angle reached: four steps of 90
    // degrees make a full turn in 2 s.
    clock->runAction(eng::RepeatForever::create(eng::RotateBy::create(kTurnSeconds, kTurnDegrees)));
    return initialised;
}
