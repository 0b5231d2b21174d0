// A simple player of the play layer's board: reads the deal from the rules model and plays it
// by touches at window coordinates, for the host and the tests.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "autoplay/BoardStrategy.h"

class CardView;
class GameLayer;

namespace eng {
class HeadlessLoop;
struct Vec2;
}  // namespace eng

namespace autoplay {

// One play on the board: ToFoundation is a double tap on the card, Drag drops the card (with
// its run) on the target, Draw taps the stock and Redeal the empty stock.
struct Play {
    using Kind = StagePlay::Kind;
    Kind kind;
    CardView* card = nullptr;    // the card touched; for Draw and Redeal the stock's placeholder
    CardView* target = nullptr;  // Drag only
};

// Whether the layer's deal is dealt: its card views are made and none still waits to turn up.
bool isDealt(const GameLayer& layer);

// "7H up", "9D onto TS", "KS onto column 3", "draw" or "redeal".
std::string describe(const Play& play);

// The window point over the strip of a card that shows above the cards lying on it (its top
// 15 units), where a finger takes the card with its run.
eng::Vec2 grabPointOf(const CardView& view);

// Plays the strategy of `choosePlay` (BoardStrategy.h), taking the first play of each step. It
// gives up (no play) once it has redealt kMaxIdleRedeals times without a card move, which lets
// the game's own no-moves search run at the fourth.
class BoardPlayer {
  public:
    static constexpr int kMaxIdleRedeals = autoplay::kMaxIdleRedeals;
    // Seconds a play waits after its last touch: the cards settle, and the next touch end
    // cannot be taken for the second half of a double tap.
    static constexpr double kSettleSeconds = 0.55;

    // The layer must outlive the player and stay on stage while it plays.
    explicit BoardPlayer(const GameLayer& layer) : layer_(layer) {}

    // The next play, or nothing when the strategy has none (or the layer has no deal).
    std::optional<Play> choosePlay() const;
    // Touches the play on the board and runs the loop until the cards have settled.
    void perform(const Play& play, eng::HeadlessLoop& loop);

  private:
    const GameLayer& layer_;
    int idleRedeals_ = 0;
};

enum class Outcome { Won, Lost, Unfinished };

struct GameResult {
    Outcome outcome = Outcome::Unfinished;
    int plays = 0;
};

// Called after each play with the play and its number, counting from 1; it may touch the board
// itself (a hint or an undo) before the next play is chosen.
using PlayObserver = std::function<void(const Play& play, int number)>;

// Waits for the deal to be dealt, then plays it with a BoardPlayer until the result dialog shows:
// won by the automatic finish, or lost when the player gives up (the game menu opened as the top
// bar's Menu button opens it, then "Map") or the no-moves dialog appears (its "Map"). Unfinished
// after `maxPlays` plays.
GameResult playToEnd(GameLayer& layer, eng::HeadlessLoop& loop, int maxPlays = 1500,
                     const PlayObserver& observer = {});

}  // namespace autoplay
