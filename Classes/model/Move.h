// The undo record of one card move (with the run that followed it) or one draw.
#pragma once

#include <stack>

class State;

// A move owns its sub-moves and its snapshot. The sub-moves of a run share the first move's
// snapshot; a sub-move added with the same snapshot leaves it to the move it was added to, so
// the snapshot is freed once, with the first move.
class Move {
  public:
    // Takes ownership of `snapshot`, the board before the move (may be null).
    explicit Move(State* snapshot);
    ~Move();
    Move(const Move&) = delete;
    Move& operator=(const Move&) = delete;

    // Pushes a sub-move and takes ownership of it.
    void addMove(Move* move);
    // Pops and undoes the sub-moves, last pushed first, deleting each; then reverts the
    // snapshot. The caller deletes this move after it (nothing reads it again).
    void undo();

  private:
    std::stack<Move*> moves_;
    State* snapshot_;
    bool ownsSnapshot_ = true;
};
