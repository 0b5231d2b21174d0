// The play scene's top bar used as a player uses it: a hint, and a move taken back through the
// undo confirmation, for the host and the tests.
#pragma once

class MenuLayer;

namespace eng {
class HeadlessLoop;
}

namespace autoplay {

// Taps the bar's Hint and runs the loop for the hint's animation (1 s).
void askForAHint(MenuLayer& bar, eng::HeadlessLoop& loop);

enum class UndoAnswer {
    Confirmed,   // Ok was tapped: the move is taken back and paid
    Closed,      // Ok was disabled (the wallet cannot pay): the dialog was closed instead
    NotOffered,  // no confirmation came (no move to take back, or the game is over)
};

// Taps the bar's Undo and answers the confirmation that opens: its Ok while that is enabled,
// otherwise its close button, so that no dialog is left over the board. Runs the loop until
// the answer has taken effect.
UndoAnswer takeAMoveBack(MenuLayer& bar, eng::HeadlessLoop& loop);

}  // namespace autoplay
