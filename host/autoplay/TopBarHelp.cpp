// Hint and undo through the top bar's buttons.
#include "autoplay/TopBarHelp.h"

#include "autoplay/WindowTouches.h"
#include "controller/Dialogs/UndoMoveDialog.h"
#include "controller/Scenes/MenuLayer.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "view/QNButton.h"

namespace autoplay {
namespace {

// The first two are seconds for runFor(), the third a number of frames for runUntil().
constexpr double kSecondsForTheHint = 1.0;
constexpr double kSecondsForTheAnswer = 0.5;
constexpr int kFramesForADialog = 30;

// A null button makes no tap, and the callers run the loop all the same.
void tapButton(const QNButton* button, eng::HeadlessLoop& loop) {
    if (button != nullptr)
        tap(loop, windowPointOf(*button));
}

// The dialog's first button without a title: its close button.
QNButton* closeButtonOf(eng::Node& dialog) {
    // Looks at direct children only, in list order. A missing title and an empty one both count as
    // untitled.
    for (eng::Node* child : dialog.getChildren()) {
        auto* button = dynamic_cast<QNButton*>(child);
        if (button != nullptr &&
            (button->getTTFTitle() == nullptr || button->getTTFTitle()->getString().empty()))
            return button;
    }
    return nullptr;
}

// Asks for the running scene at each call, since takeAMoveBack() calls this repeatedly while it
// waits. A dialog that is there but hidden gives null.
UndoMoveDialog* shownUndoDialog() {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    UndoMoveDialog* dialog = running != nullptr ? findNode<UndoMoveDialog>(*running) : nullptr;
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

}  // namespace

void askForAHint(MenuLayer& bar, eng::HeadlessLoop& loop) {
    tapButton(bar.getHintButton(), loop);
    loop.runFor(kSecondsForTheHint);
}

UndoAnswer takeAMoveBack(MenuLayer& bar, eng::HeadlessLoop& loop) {
    tapButton(bar.getUndoButton(), loop);
    UndoMoveDialog* dialog = nullptr;
    // The condition stores what it finds, so `dialog` holds the result of its last call and stays
    // null when the frames run out.
    loop.runUntil([&dialog] { return (dialog = shownUndoDialog()) != nullptr; }, kFramesForADialog);
    if (dialog == nullptr)
        return UndoAnswer::NotOffered;
    QNButton* ok = findButtonTitled(*dialog, "Ok");
    // Settled before the tap and kept for the return value, because the button may be gone once
    // the dialog has been answered.
    const bool canPay = ok != nullptr && ok->isEnabled();
    tapButton(canPay ? ok : closeButtonOf(*dialog), loop);
    loop.runFor(kSecondsForTheAnswer);
    return canPay ? UndoAnswer::Confirmed : UndoAnswer::Closed;
}

}  // namespace autoplay
