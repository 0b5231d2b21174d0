// The end-game question: its picture and the red Yes beside Not yet.
#include "controller/Dialogs/ConcedeDialog.h"

#include "controller/Dialogs/DialogElements.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

// The same scale as the shared wide button's, so that Yes and Not yet match in size when their
// pictures do.
const float kButtonScale = 0.4f;
const float kButtonTitleSize = 90;
const float kButtonTitlePaddingY = 10;

}  // namespace

ConcedeDialog* ConcedeDialog::create() {
    return eng::createAutoreleased<ConcedeDialog>();
}

ConcedeDialog::ConcedeDialog() : BaseDialogLayer("", kDefaultDimOpacity) {}

ConcedeDialog::~ConcedeDialog() = default;

bool ConcedeDialog::init() {
    addChild(dialogs::makeCentredText("Are you sure you want to end game?", 25, eng::Vec2(0, 160)));
    addChild(dialogs::makeRule(135));
    addChild(elements::makeSprite("end_game_dialog/end_game_image@2x.png", elements::kRetinaScale,
                                  eng::Vec2(0, 0)));
    addChild(dialogs::makeRule(-125));

    // Side by side, 20 units apart across the centre line.
    QNButton* yes = elements::makeTitledButton(
        "end_game_dialog/red_button_normal@2x.png", "end_game_dialog/red_button_selected@2x.png",
        kButtonScale, "Yes", elements::kMediumFont, kButtonTitleSize, kButtonTitlePaddingY);
    // The anchor is the lower right corner, placed at x -10, so a wider picture grows to the left
    // and the gap to Not yet stays the same.
    yes->setAnchorPoint(eng::Vec2(1, 0));
    yes->setPosition(-10, -200);
    QNButton* notYet = dialogs::makeWideButton("Not yet", kButtonTitleSize, kButtonTitlePaddingY,
                                               eng::Vec2(10, -200), elements::kMediumFont);
    // makeWideButton() anchors at the middle of the lower edge. Moving the anchor to the lower
    // left corner makes the position (10, -200) the button's left end; otherwise half of it would
    // reach across Yes.
    notYet->setAnchorPoint(eng::Vec2(0, 0));
    addChild(yes);
    addChild(notYet);

    // callback_ is read at the press, so it may be set after create(). answerThenHide() retains
    // the dialog while it answers, so the callback may hide it too.
    dialogs::onTouchEnded(yes, [this] { dialogs::answerThenHide(this, callback_, true); });
    dialogs::onTouchEnded(notYet, [this] { dialogs::answerThenHide(this, callback_, false); });
    // The content is in place before the base is initialised, and the base's result decides the
    // outcome of init().
    return BaseDialogLayer::init();
}
