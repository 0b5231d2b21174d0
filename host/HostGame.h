// One game as the host plays it: the dealt deal of the running game scene played through
// touches at window coordinates, each play, the counters and the result written to standard
// output.
#pragma once

class CompleteGameDialog;
class GameLayer;
class MenuLayer;

namespace eng {
class HeadlessLoop;
}

// Plays the dealt deal of `layer`, with its top bar `bar`, for at most `maxPlays` plays: a hint
// after the third play and an undo after the sixth, through the top bar (confirmed and paid, or
// closed when the wallet cannot pay for it).
// Returns the result dialog, or null when the game did not end.
CompleteGameDialog* playHostGame(GameLayer& layer, MenuLayer& bar, int maxPlays,
                                 eng::HeadlessLoop& loop);
