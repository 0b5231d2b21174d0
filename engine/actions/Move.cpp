// Straight-line moves.
#include "engine/actions/Move.h"

#include "engine/scene/Node.h"

namespace eng {

// Moves a node in a straight line by computing each position from the recorded start, so rounding
// does not build up over the frames. The absolute variant only works out its offset at start.
MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleasedWith<MoveBy>([&](MoveBy& a) { return a.init(duration, delta); });
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    startPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    // From (10, 0) by (100, 0), t = 0.25 gives (35, 0).
    if (target_ != nullptr)
        target_->setPosition(startPosition_ + delta_ * t);
}

Action* MoveBy::reverse() const {
    return MoveBy::create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& destination) {
    return createAutoreleasedWith<MoveTo>([&](MoveTo& a) { return a.init(duration, destination); });
}

bool MoveTo::init(float duration, const Vec2& destination) {
    destination_ = destination;
    return initWithDuration(duration);
}

void MoveTo::start(Node* target) {
    MoveBy::start(target);
    // Must follow the base start, which records startPosition_.
    delta_ = destination_ - startPosition_;
}

}  // namespace eng
