// The pause menu: its layout and the answers of its buttons.
#include "controller/Dialogs/GameMenuDialog.h"

#include "controller/Dialogs/DialogElements.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"

namespace {

// Builds a pause menu on a bare dimmed layer and turns a tap into one callback choice. The
// constructor only stores the price; init() lets the base initialise first and then calls build()
// before setClickListeners(), because the listeners attach to the buttons build() creates. A
// failed base initialisation leaves the button pointers null and the layer without this content.
const eng::Vec2 kReplayPosition(-200, -150);
const eng::Vec2 kNewPosition(0, 110);
const eng::Vec2 kMenuPosition(0, -150);
const eng::Vec2 kMapPosition(200, -150);

}  // namespace

GameMenuDialog* GameMenuDialog::create(int price) {
    return eng::createAutoreleased<GameMenuDialog>(price);
}

GameMenuDialog::GameMenuDialog(int price)
    : BaseDialogLayer(kTransparentBackground, kDimAlpha), price_(price) {}

GameMenuDialog::~GameMenuDialog() = default;

bool GameMenuDialog::init() {
    const bool ready = BaseDialogLayer::init();
    if (ready) {
        build();
        setClickListeners();
    }
    return ready;
}

void GameMenuDialog::build() {
    closeButton_ = dialogs::makeCornerCloseButton();
    newButton_ =
        dialogs::makePictureButton("no_moves_dialog/new_game_button@2x.png", "New", kNewPosition);
    replayButton_ = dialogs::makePictureButton("no_moves_dialog/replay_button@2x.png", "Replay",
                                               kReplayPosition);
    menuButton_ =
        dialogs::makePictureButton("no_moves_dialog/menu_button@2x.png", "Menu", kMenuPosition);
    mapButton_ =
        dialogs::makePictureButton("no_moves_dialog/map_button@2x.png", "Map", kMapPosition);
    // The coins take the same constants as their buttons and the price labels below read the
    // coins' positions, so moving kNewPosition or kReplayPosition moves button, coin and price
    // together.
    eng::Sprite* newCoin = dialogs::makePriceCoin(kNewPosition);
    eng::Sprite* replayCoin = dialogs::makePriceCoin(kReplayPosition);

    addChild(closeButton_);
    addChild(newButton_);
    addChild(replayButton_);
    addChild(menuButton_);
    addChild(mapButton_);
    addChild(newCoin);
    addChild(replayCoin);
    addChild(dialogs::makePriceLabel(newCoin->getPosition(), price_));
    addChild(dialogs::makePriceLabel(replayCoin->getPosition(), price_));
}

void GameMenuDialog::setClickListeners() {
    // Makes one handler per choice. The choice is captured by value because the handler outlives
    // this method, while callback_ is read through this at the moment of the tap, so a callback
    // set or replaced after init() is the one that runs.
    const auto answer = [this](GameMenuDialogCallBackType choice) {
        return [this, choice] { dialogs::answerThenHide(this, callback_, choice); };
    };
    dialogs::onTouchEnded(newButton_, answer(GameMenuDialogCallBackType::NEW_GAME));
    dialogs::onTouchEnded(replayButton_, answer(GameMenuDialogCallBackType::REPLAY));
    dialogs::onTouchEnded(menuButton_, answer(GameMenuDialogCallBackType::MAIN_MENU));
    dialogs::onTouchEnded(mapButton_, answer(GameMenuDialogCallBackType::MAP));
    dialogs::onTouchEnded(closeButton_, answer(GameMenuDialogCallBackType::CLOSE));
}
