// Bezier paths.
#include "engine/actions/Bezier.h"

#include "engine/scene/Node.h"

namespace eng {

// Moves a node along a cubic curve whose points are offsets from where the node stood at the
// start. Start records that position, and each update evaluates the curve per axis from 0 and adds
// the result to it. The absolute variant turns its points into offsets at start and then shares
// the same update.
float BezierBy::pointAt(float a, float b, float c, float d, float t) {
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleasedWith<BezierBy>([&](BezierBy& a) { return a.init(duration, config); });
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierBy::start(Node* target) {
    IntervalAction::start(target);
    startPosition_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (target_ == nullptr)
        return;
    float x =
        pointAt(0, config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t);
    float y =
        pointAt(0, config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t);
    target_->setPosition(startPosition_ + Vec2(x, y));
}

Action* BezierBy::reverse() const {
    BezierConfig back;
    back.endPosition = -config_.endPosition;
    // The way back starts at the old end, so the control points swap and are measured from there:
    // on one axis 2, 8 and end 10 become -2, -8 and end -10.
    back.controlPoint1 = config_.controlPoint2 - config_.endPosition;
    back.controlPoint2 = config_.controlPoint1 - config_.endPosition;
    return BezierBy::create(duration_, back);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleasedWith<BezierTo>(
        [&](BezierTo& a) { return a.initTo(duration, config); });
}

bool BezierTo::initTo(float duration, const BezierConfig& config) {
    absolute_ = config;
    return init(duration, config);
}

void BezierTo::start(Node* target) {
    BezierBy::start(target);
    // Needs startPosition_ from the base start; absolute_ stays untouched so that a later run can
    // start elsewhere.
    config_.controlPoint1 = absolute_.controlPoint1 - startPosition_;
    config_.controlPoint2 = absolute_.controlPoint2 - startPosition_;
    config_.endPosition = absolute_.endPosition - startPosition_;
}

}  // namespace eng
