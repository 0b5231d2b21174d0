// The elements the dialogs share: rules, texts, their buttons and price tags.
#pragma once

#include <functional>
#include <string>

#include "controller/Dialogs/BaseDialogLayer.h"
#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Label.h"
#include "view/ScreenElements.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class QNButton;

// Positions are centre-relative (the dialog's own coordinates); anchors are (0.5, 0.5) unless
// given.
namespace dialogs {

// The horizontal rule "dotted_line.png" at scale 0.4, centred at (0, y).
eng::Sprite* makeRule(float y);

// A centred black label in "Dosis-Medium.otf", anchor (0.5, 0.5).
eng::Label* makeCentredText(const std::string& text, float size, eng::Vec2 position);

// The wide text button ("dialog_button_normal@2x.png", "dialog_button_selected@2x.png") at
// scale 0.4 with anchor (0.5, 0), its title in "Dosis-SemiBold.otf" unless given.
QNButton* makeWideButton(const std::string& title, float titleSize, float paddingY,
                         eng::Vec2 position, const char* font = elements::kSemiBoldFont);
// A large picture button of the game-flow dialogs: scale 0.5, title in "Dosis-Medium.otf" at 60
// placed under the picture.
QNButton* makePictureButton(const std::string& picture, const std::string& title,
                            eng::Vec2 position);
// The close button of the game-flow dialogs, in the window's top-right corner, 20 units in.
QNButton* makeCornerCloseButton();
// The close button "menu_close_button@2x.png" at scale 0.5, with `selected` as its selected
// picture ("" for none).
QNButton* makeMenuCloseButton(const std::string& selected, eng::Vec2 position);

// The coin picture shown over a priced button.
eng::Sprite* makePriceCoin(eng::Vec2 buttonPosition);
// A price as the dialogs write it: the number, or "Free" for 0.
std::string priceText(int price);
// The price beside its coin, 10 units left of the coin's centre: priceText in "Dosis-Medium.otf"
// 30, left-aligned, anchor (0, 0.5).
eng::Label* makePriceLabel(eng::Vec2 coinPosition, int price);

// What the two dialogs that start a paid deal share (the game menu and the no-moves dialog):
// the corner close button, the picture buttons New, Replay at (-200, -150) and Map at
// (200, -150), and over New and over Replay a coin with the deal's price beside it.
struct PricedDealButtons {
    QNButton* close;
    QNButton* newGame;
    QNButton* replay;
    QNButton* map;
    eng::Sprite* newCoin;
    eng::Sprite* replayCoin;
    eng::Label* newPrice;
    eng::Label* replayPrice;
};
// The block with New at `newPosition` and `price` in both price tags. The dialog adds the
// buttons in its own order, then the tags with addPriceTags.
PricedDealButtons makePricedDealButtons(eng::Vec2 newPosition, int price);
// Adds the two coins, then the two prices, New's first each time.
void addPriceTags(eng::Node* dialog, const PricedDealButtons& buttons);

// Adds the dialog to the running scene (default z order) and shows it; nothing when the dialog
// could not be made or no scene is running.
void presentOnRunningScene(BaseDialogLayer* dialog);

// Installs a click listener that runs `action` when a touch ends on the button.
void onTouchEnded(QNButton* button, std::function<void()> action);

// Calls `callback(args...)` when it is set. It is a copy, so it survives a call that hides, and
// so destroys, the dialog that holds it.
template <class Callback, class... Args>
void callIfSet(Callback callback, Args... args) {
    if (callback)
        callback(args...);
}

// The answer of a dialog that closes itself: the callback (when set) with the choice, if any,
// then hideDialog(). The dialog lives until both are done, also when the callback hides it
// itself.
template <class Callback, class... Choice>
void answerThenHide(BaseDialogLayer* dialog, const Callback& callback, Choice... choice) {
    dialog->retain();
    callIfSet(callback, choice...);
    dialog->hideDialog();
    dialog->release();
}

// Points `held` at `next`, retaining it and releasing what it held before; nothing when they
// are the same. Either may be null.
template <class T>
void holdRetained(T*& held, T* next) {
    if (held == next)
        return;
    if (next != nullptr)
        next->retain();
    if (held != nullptr)
        held->release();
    held = next;
}

}  // namespace dialogs
