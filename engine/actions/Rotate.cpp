// Rotations.
#include "engine/actions/Rotate.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

// Turns a node evenly from its rotation at the start, either to an angle the short way round or by
// a given amount. Both read the rotation at start and add a share of the difference in update.
RotateTo* RotateTo::create(float duration, float angle) {
    return createAutoreleasedWith<RotateTo>(
        [&](RotateTo& a) { return a.initWithDuration(duration, angle); });
}

bool RotateTo::initWithDuration(float duration, float angle) {
    dstAngle_ = angle;
    // The two-argument function hides the base one, hence the qualified call.
    return IntervalAction::initWithDuration(duration);
}

void RotateTo::normaliseAngles(float& startAngle, float endAngle, float& difference) {
    // The remainder keeps the sign: -450 becomes -90.
    startAngle = startAngle > 0 ? std::fmod(startAngle, 360.0f) : std::fmod(startAngle, -360.0f);
    difference = endAngle - startAngle;
    // From 350 to 10 the raw -340 becomes 20, so the turn ends at 370. One correction covers raw
    // differences up to 540 either way.
    if (difference > 180)
        difference -= 360;
    if (difference < -180)
        difference += 360;
}

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    startAngle_ = target->getRotation();
    normaliseAngles(startAngle_, dstAngle_, diffAngle_);
}

void RotateTo::update(float t) {
    if (target_ != nullptr)
        target_->setRotation(startAngle_ + diffAngle_ * t);
}

RotateBy* RotateBy::create(float duration, float angle) {
    return createAutoreleasedWith<RotateBy>(
        [&](RotateBy& a) { return a.initWithDuration(duration, angle); });
}

bool RotateBy::initWithDuration(float duration, float angle) {
    angle_ = angle;
    return IntervalAction::initWithDuration(duration);
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    startAngle_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Not shortened, so 720 makes two full turns.
    if (target_ != nullptr)
        target_->setRotation(startAngle_ + angle_ * t);
}

Action* RotateBy::reverse() const {
    return RotateBy::create(duration_, -angle_);
}

}  // namespace eng
