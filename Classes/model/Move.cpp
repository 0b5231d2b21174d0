// Undoing a move: its sub-moves first, then its snapshot.
#include "model/Move.h"

#include "model/State.h"

// Undo unwinds a stack of sub-moves and then reverts the board snapshot, which a whole run of
// moves can share.
Move::Move(State* snapshot) : snapshot_(snapshot) {}

Move::~Move() {
    while (!moves_.empty()) {
        delete moves_.top();
        moves_.pop();
    }
    if (ownsSnapshot_) {
        delete snapshot_;
    }
}

void Move::addMove(Move* move) {
    // Without this, both destructors would delete the one shared snapshot.
    if (move->snapshot_ == snapshot_) {
        move->ownsSnapshot_ = false;
    }
    moves_.push(move);
}

void Move::undo() {
    while (!moves_.empty()) {
        Move* last = moves_.top();
        moves_.pop();
        last->undo();
        delete last;
    }
    if (snapshot_ != nullptr) {
        snapshot_->revert();
    }
}
