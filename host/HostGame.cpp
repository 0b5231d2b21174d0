// The host's game: the autoplay, a hint and an undo through the top bar, and the printout.
#include "HostGame.h"

#include <cstdio>
#include <string>

#include "HostWatch.h"
#include "autoplay/BoardPlayer.h"
#include "autoplay/TopBarHelp.h"
#include "autoplay/WindowTouches.h"
#include "common/manager/core/EconomyManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/MenuLayer.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "model/User.h"

namespace {

// The plays after which the host asks for a hint and then takes a move back.
constexpr int kHintAfterPlay = 3;
// Must differ from kHintAfterPlay: useTopBar tests for the hint first, so with equal numbers the
// undo would never be tried.
constexpr int kUndoAfterPlay = 6;

void printCounters(const ScoreManager& score) {
    std::printf("    moves %d, hints %d, undos %d, score %d, coins %d\n", score.getMoveCount(),
                score.getHintCount(), score.getUndoCount(), score.getScore(),
                User::currentUser()->getBalance());
}

// Called after every play but acts on two of them, so a game of fewer than three plays sees
// neither the hint nor the undo.
void useTopBar(MenuLayer& bar, int playNumber, eng::HeadlessLoop& loop) {
    if (playNumber == kHintAfterPlay) {
        std::printf("  hint (top bar)\n");
        autoplay::askForAHint(bar, loop);
    } else if (playNumber == kUndoAfterPlay) {
        std::printf("  undo (top bar)\n");
        switch (autoplay::takeAMoveBack(bar, loop)) {
            case autoplay::UndoAnswer::Confirmed:
                std::printf("  undo confirmed\n");
                break;
            case autoplay::UndoAnswer::Closed:
                // Both amounts are printed so that the reader can see why the undo was not paid
                // for.
                std::printf("  undo closed: the wallet holds %d coins, the undo costs %d\n",
                            User::currentUser()->getBalance(), EconomyManager::getUndoCoinsCount());
                break;
            case autoplay::UndoAnswer::NotOffered:
                std::printf("  undo not offered\n");
                break;
        }
    }
}

const char* outcomeName(autoplay::Outcome outcome) {
    switch (outcome) {
        case autoplay::Outcome::Won:
            return "won";
        case autoplay::Outcome::Lost:
            return "lost";
        case autoplay::Outcome::Unfinished:
            return "unfinished";
    }
    // Reached only by a value outside the enumerators; it gives every path a return value.
    return "unfinished";
}

}  // namespace

// Whether the game ended is told to the caller by the dialog found on the screen, not by the
// outcome that playToEnd reports, which is only printed.
CompleteGameDialog* playHostGame(GameLayer& layer, MenuLayer& bar, int maxPlays,
                                 eng::HeadlessLoop& loop) {
    std::printf("game: deal of complexity index %d\n", layer.complexityIndex());
    const autoplay::GameResult result =
        autoplay::playToEnd(layer, loop, maxPlays, [&](const autoplay::Play& play, int number) {
            // The play is printed first, then the top bar is used, then the counters are read, so
            // the counters after play 3 already take in the hint and those after play 6 the undo.
            std::printf("  %3d. %s\n", number, autoplay::describe(play).c_str());
            useTopBar(bar, number, loop);
            printCounters(*layer.getScoreManager());
        });
    std::printf("game %s after %d plays, %s of play\n", outcomeName(result.outcome), result.plays,
                formatAsHourString(layer.getScoreManager()->timeElapsed()).c_str());

    // Looked up after the last play, because the dialog is searched for in whatever scene is
    // running by then. Without a scene the answer is null, as it is without a dialog.
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    auto* dialog = scene ? autoplay::findNode<CompleteGameDialog>(*scene) : nullptr;
    if (dialog != nullptr)
        std::printf("result: %s\n", textsUnder(*dialog).c_str());
    return dialog;
}
