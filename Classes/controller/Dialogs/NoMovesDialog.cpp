// The no-moves dialog: its layout and the answers of its buttons.
#include "controller/Dialogs/NoMovesDialog.h"

#include "controller/Dialogs/DialogElements.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

// Lays out the dialog shown when a deal has run out of moves and wires its four buttons to the
// owner's callback. After the base layer is ready, build() makes the pictures, texts and buttons
// and keeps the button pointers, and setClickListeners() then attaches one answer to each. The
// price given at construction reaches the screen through the shared priced-button helper.
const eng::Vec2 kShipPosition(-40, 110);
const eng::Vec2 kNewPosition(0, -150);
const eng::Rgba kHeadingColour(210, 76, 69, 255);
const float kMessageLineWidth = 220;

}  // namespace

NoMovesDialog* NoMovesDialog::create(int price) {
    return eng::createAutoreleased<NoMovesDialog>(price);
}

// The price comes in here because init() takes no arguments and build() needs it for the button
// row.
NoMovesDialog::NoMovesDialog(int price)
    : BaseDialogLayer(kTransparentBackground, kDefaultDimOpacity), price_(price) {}

NoMovesDialog::~NoMovesDialog() = default;

bool NoMovesDialog::init() {
    const bool ready = BaseDialogLayer::init();
    if (ready) {
        // build() has to run first: the listeners are attached to the button pointers it fills in.
        build();
        setClickListeners();
    }
    return ready;
}

void NoMovesDialog::build() {
    eng::Sprite* ship = elements::makeSprite("no_moves_dialog/no_moves_ship@2x.png",
                                             elements::kRetinaScale, kShipPosition);
    // Only New's position is passed in; the helper returns the whole group, which is kept for the
    // price tags as well as the buttons.
    const dialogs::PricedDealButtons deal = dialogs::makePricedDealButtons(kNewPosition, price_);
    closeButton_ = deal.close;
    replayButton_ = deal.replay;
    newButton_ = deal.newGame;
    mapButton_ = deal.map;
    eng::Label* heading =
        elements::makeLabel("Oops!", elements::kMediumFont, 50, eng::TextHAlignment::Center,
                            eng::Vec2(0, 0.5f), eng::Vec2(-160, 220), kHeadingColour);
    eng::Label* message =
        dialogs::makeCentredText("There are no more possible moves", 25, eng::Vec2(-110, 150));
    message->setWidth(kMessageLineWidth);

    addChild(ship);
    addChild(closeButton_);
    addChild(replayButton_);
    addChild(newButton_);
    addChild(mapButton_);
    dialogs::addPriceTags(this, deal);
    addChild(heading);
    addChild(message);
}

void NoMovesDialog::setClickListeners() {
    // Makes one handler per choice. The inner lambda copies `choice`, which would otherwise be
    // gone once this factory returns, but reaches callback_ through `this`, so a callback set
    // after init() is the one that runs. A tap on Replay, for example, passes REPLAY (1) and then
    // hides the dialog.
    const auto answer = [this](NoMovesDialogCallBackType choice) {
        return [this, choice] { dialogs::answerThenHide(this, callback_, choice); };
    };
    dialogs::onTouchEnded(newButton_, answer(NoMovesDialogCallBackType::NEW_GAME));
    dialogs::onTouchEnded(replayButton_, answer(NoMovesDialogCallBackType::REPLAY));
    dialogs::onTouchEnded(mapButton_, answer(NoMovesDialogCallBackType::MAP));
    dialogs::onTouchEnded(closeButton_, answer(NoMovesDialogCallBackType::CLOSE));
}
