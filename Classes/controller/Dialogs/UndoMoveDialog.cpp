// The undo confirmation: the charge in words and figures, Ok while the balance covers it.
#include "controller/Dialogs/UndoMoveDialog.h"

#include "common/manager/core/EconomyManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/DialogElements.h"
#include "engine/scene/Sprite.h"
#include "model/User.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

// Shows what an undo costs and lets the player confirm or decline. init() reads the price once and
// uses that value for both texts and for enabling Ok, so they agree with one another. The buttons
// only report the answer.
const float kTextSize = 30;

}  // namespace

UndoMoveDialog* UndoMoveDialog::create() {
    return eng::createAutoreleased<UndoMoveDialog>();
}

UndoMoveDialog::UndoMoveDialog() : BaseDialogLayer("", kDefaultDimOpacity) {}

UndoMoveDialog::~UndoMoveDialog() = default;

bool UndoMoveDialog::init() {
    const int price = EconomyManager::getUndoCoinsCount();
    addChild(dialogs::makeCentredText("TAKE A STEP BACK", kTextSize, eng::Vec2(0, 175)));
    addChild(dialogs::makeRule(150));
    addChild(dialogs::makeCentredText(string_format("You will be charged %d coins", price),
                                      kTextSize, eng::Vec2(0, 120)));
    addChild(elements::makeSprite("dialog_undo@2x.png", elements::kRetinaScale, eng::Vec2(0, 0)));
    addChild(dialogs::makeCentredText(string_format("-%d", price), kTextSize, eng::Vec2(80, 35)));
    addChild(dialogs::makeRule(-125));

    QNButton* ok = dialogs::makeWideButton("Ok", 70, 5, eng::Vec2(0, -210));
    QNButton* close = dialogs::makeMenuCloseButton("menu_close_button@2x.png", eng::Vec2(250, 180));
    addChild(ok);
    addChild(close);

    // An exact balance is enough: with a price of 15, a balance of 15 enables Ok and 14 disables
    // it.
    ok->setEnabled(User::currentUser()->getBalance() >= price);
    // Uses callIfSet, not the answer-then-hide helper of other dialogs, so the dialog stays up
    // after the answer and a further tap would report again until the opener hides it.
    dialogs::onTouchEnded(ok, [this] { dialogs::callIfSet(callback_, true); });
    dialogs::onTouchEnded(close, [this] { dialogs::callIfSet(callback_, false); });
    return BaseDialogLayer::init();
}
