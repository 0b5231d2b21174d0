// The pause menu: its layout and the answers of its buttons.
#include "controller/Dialogs/GameMenuDialog.h"

#include "controller/Dialogs/DialogElements.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"

namespace {

// Places are relative to the dialog's centre; this one anchors the priced button group, while the
// separate Menu button stands 260 units lower.
const eng::Vec2 kNewPosition(0, 110);
const eng::Vec2 kMenuPosition(0, -150);

}  // namespace

GameMenuDialog* GameMenuDialog::create(int price) {
    return eng::createAutoreleased<GameMenuDialog>(price);
}

GameMenuDialog::GameMenuDialog(int price)
    : BaseDialogLayer(kTransparentBackground, kDimAlpha), price_(price) {}

GameMenuDialog::~GameMenuDialog() = default;

bool GameMenuDialog::init() {
    // When the base fails nothing is built: the button pointers stay null and no handler is wired.
    // The handlers come last because they attach to the buttons that build() makes.
    const bool ready = BaseDialogLayer::init();
    if (ready) {
        build();
        setClickListeners();
    }
    return ready;
}

void GameMenuDialog::build() {
    // The shared helper makes four of the five buttons and places them from one point; Menu is
    // made here. None is on the dialog until the addChild calls below.
    const dialogs::PricedDealButtons deal = dialogs::makePricedDealButtons(kNewPosition, price_);
    closeButton_ = deal.close;
    newButton_ = deal.newGame;
    replayButton_ = deal.replay;
    mapButton_ = deal.map;
    menuButton_ =
        dialogs::makePictureButton("no_moves_dialog/menu_button@2x.png", "Menu", kMenuPosition);

    addChild(closeButton_);
    addChild(newButton_);
    addChild(replayButton_);
    addChild(menuButton_);
    addChild(mapButton_);
    // Takes the whole deal rather than single buttons, so the local struct has to last until here.
    dialogs::addPriceTags(this, deal);
}

void GameMenuDialog::setClickListeners() {
    // Makes one handler per choice. The choice is copied into the handler, as this lambda is gone
    // by the time of a tap. callback_ is read through the dialog at the tap itself, so a callback
    // set after init() still counts. Tapping Replay, for instance, passes REPLAY, the value 1.
    const auto answer = [this](GameMenuDialogCallBackType choice) {
        return [this, choice] { dialogs::answerThenHide(this, callback_, choice); };
    };
    dialogs::onTouchEnded(newButton_, answer(GameMenuDialogCallBackType::NEW_GAME));
    dialogs::onTouchEnded(replayButton_, answer(GameMenuDialogCallBackType::REPLAY));
    dialogs::onTouchEnded(menuButton_, answer(GameMenuDialogCallBackType::MAIN_MENU));
    dialogs::onTouchEnded(mapButton_, answer(GameMenuDialogCallBackType::MAP));
    dialogs::onTouchEnded(closeButton_, answer(GameMenuDialogCallBackType::CLOSE));
}
