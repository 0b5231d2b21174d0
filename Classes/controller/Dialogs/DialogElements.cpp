// Builders of the dialogs' shared elements, with the looks every dialog keeps to.
#include "controller/Dialogs/DialogElements.h"

#include <utility>

#include "common/utils/CommonUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace dialogs {

namespace {

const float kRuleScale = 0.4f;
const float kWideButtonScale = 0.4f;
const float kPictureTitleSize = 60;
const float kPictureTitlePaddingY = -170;  // puts the title under the picture
const float kCornerInset = 20;
// From a button's centre to the coin above it.
const eng::Vec2 kCoinOffset(0, 105);
const eng::Vec2 kPriceOffset(-10, 0);
const float kPriceSize = 30;
const eng::Vec2 kReplayPosition(-200, -150);
const eng::Vec2 kMapPosition(200, -150);

}  // namespace

eng::Sprite* makeRule(float y) {
    return elements::makeSprite("dotted_line.png", kRuleScale, eng::Vec2(0, y));
}

eng::Label* makeCentredText(const std::string& text, float size, eng::Vec2 position) {
    return elements::makeLabel(text, elements::kMediumFont, size, eng::TextHAlignment::Center,
                               eng::Vec2(0.5f, 0.5f), position);
}

QNButton* makeWideButton(const std::string& title, float titleSize, float paddingY,
                         eng::Vec2 position, const char* font) {
    QNButton* button =
        elements::makeTitledButton("dialog_button_normal@2x.png", "dialog_button_selected@2x.png",
                                   kWideButtonScale, title, font, titleSize, paddingY);
    // The position names the middle of the lower edge, so a button placed at (0, -210) rises from
    // y -210 and is centred on x 0. A caller that wants another anchor sets it afterwards, and the
    // position then applies to that anchor.
    button->setAnchorPoint(eng::Vec2(0.5f, 0));
    button->setPosition(position);
    return button;
}

QNButton* makePictureButton(const std::string& picture, const std::string& title,
                            eng::Vec2 position) {
    QNButton* button =
        elements::makeTitledButton(picture, "", elements::kRetinaScale, title,
                                   elements::kMediumFont, kPictureTitleSize, kPictureTitlePaddingY);
    // The title needs no placing of its own: its negative padding moves it below the picture, and
    // it follows the button.
    button->setPosition(position);
    return button;
}

QNButton* makeCornerCloseButton() {
    // Positions count from the window's centre, so the top-right corner is half the window away on
    // both axes. In a window of 1024 by 768 the button's own top-right corner lands at (492, 364).
    // The size is read at the call, so a button made earlier does not follow a later change.
    const eng::Size window = eng::Director::instance().getWinSize();
    return elements::makeButton(
        "no_moves_dialog/close_button@2x.png", "", elements::kRetinaScale, eng::Vec2(1, 1),
        eng::Vec2(window.width / 2 - kCornerInset, window.height / 2 - kCornerInset));
}

QNButton* makeMenuCloseButton(const std::string& selected, eng::Vec2 position) {
    return elements::makeButton("menu_close_button@2x.png", selected, elements::kRetinaScale,
                                eng::Vec2(0.5f, 0.5f), position);
}

// Takes the button's position rather than the button, so it must be given the same point the
// button was placed at. For Replay at (-200, -150) the coin lies at (-200, -45).
eng::Sprite* makePriceCoin(eng::Vec2 buttonPosition) {
    return elements::makeSprite("buy_dialog/initial_money@2x.png", elements::kRetinaScale,
                                buttonPosition + kCoinOffset);
}

std::string priceText(int price) {
    // Only exactly 0 reads "Free"; other values are written as they are.
    return price == 0 ? "Free" : int_to_string(price);
}

// The left anchor keeps the start of the text fixed however many digits follow. For a coin at
// (-200, -45) the text starts at (-210, -45).
eng::Label* makePriceLabel(eng::Vec2 coinPosition, int price) {
    return elements::makeLabel(priceText(price), elements::kMediumFont, kPriceSize,
                               eng::TextHAlignment::Left, eng::Vec2(0, 0.5f),
                               coinPosition + kPriceOffset);
}

PricedDealButtons makePricedDealButtons(eng::Vec2 newPosition, int price) {
    // The braces start all the pointers at null; each is filled below. Nothing is added to a
    // parent here, so the dialog must add the buttons itself and the tags through addPriceTags().
    PricedDealButtons buttons{};
    buttons.close = makeCornerCloseButton();
    buttons.newGame =
        makePictureButton("no_moves_dialog/new_game_button@2x.png", "New", newPosition);
    buttons.replay =
        makePictureButton("no_moves_dialog/replay_button@2x.png", "Replay", kReplayPosition);
    buttons.map = makePictureButton("no_moves_dialog/map_button@2x.png", "Map", kMapPosition);
    buttons.newCoin = makePriceCoin(newPosition);
    buttons.replayCoin = makePriceCoin(kReplayPosition);
    // The prices are made after the coins because they take their places from them. Both show the
    // same price, as New and Replay cost the same here.
    buttons.newPrice = makePriceLabel(buttons.newCoin->getPosition(), price);
    buttons.replayPrice = makePriceLabel(buttons.replayCoin->getPosition(), price);
    return buttons;
}

void addPriceTags(eng::Node* dialog, const PricedDealButtons& buttons) {
    // The coins go in before the prices so that a price, whose left end overlaps its coin, comes
    // later in the child order.
    dialog->addChild(buttons.newCoin);
    dialog->addChild(buttons.replayCoin);
    dialog->addChild(buttons.newPrice);
    dialog->addChild(buttons.replayPrice);
}

void presentOnRunningScene(BaseDialogLayer* dialog) {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    // Taking null here lets callers pass the result of a create() straight in without testing it.
    if (dialog == nullptr || scene == nullptr)
        return;
    // The dialog is given its parent before it is shown, and the scene then holds it.
    scene->addChild(dialog);
    dialog->showDialog();
}

void onTouchEnded(QNButton* button, std::function<void()> action) {
    // The action is moved into the listener and lives as long as that does. Callers capture a bare
    // `this`, which fits a button that is a child of the dialog it acts on.
    button->addClickListener(
        [action = std::move(action)](eng::Object*, eng::ui::Widget::TouchEventType type) {
            // A press also reports its other phases. Without this test one tap would run the
            // action several times, and a cancelled touch would run it too.
            if (type == eng::ui::Widget::TouchEventType::Ended)
                action();
        });
}

}  // namespace dialogs
