// Stepping rules of the action bases.
#include "engine/actions/Action.h"

namespace eng {

// Holds the default action behaviour and two ways of stepping, by summed time or all at once.
// start() has to precede step(), as it clears the progress left by an earlier run.
void Action::start(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::update(float) {}

bool Action::isDone() const {
    return true;
}

Action* Action::reverse() const {
    return nullptr;
}

bool IntervalAction::initWithDuration(float duration) {
    duration_ = duration < 0.0f ? 0.0f : duration;
    return true;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
    done_ = false;
}

void IntervalAction::step(float dt) {
    elapsed_ += dt;
    // Tested before the division: a zero duration is done on its first step, so 0 is not divided
    // by.
    done_ = elapsed_ + kActionTimeSlack >= duration_;
    update(done_ ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

bool IntervalAction::isDone() const {
    return done_;
}

void InstantAction::start(Node* target) {
    Action::start(target);
    done_ = false;
}

void InstantAction::step(float) {
    done_ = true;
    update(1.0f);
}

}  // namespace eng
