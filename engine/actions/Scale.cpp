// Scaling.
#include "engine/actions/Scale.h"

#include "engine/scene/Node.h"

namespace eng {

// Scales a node evenly on both axes from its scale at the start, to given values or by given
// factors. Both kinds share init and update and differ in the deltas that start computes.
ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleasedWith<ScaleTo>(
        [&](ScaleTo& a) { return a.init(duration, scaleX, scaleY); });
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // Taken at start, so the action begins from whatever scale the node has by then.
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_ == nullptr)
        return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleasedWith<ScaleBy>(
        [&](ScaleBy& a) { return a.init(duration, scaleX, scaleY); });
}

void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    // Here the end values are factors, so the deltas from the base start are replaced: scale 2 by
    // factor 3 needs 6 - 2 = 4.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

Action* ScaleBy::reverse() const {
    // Undoes factor 4 with 0.25, so the factors must not be zero.
    return ScaleBy::create(duration_, 1 / endX_, 1 / endY_);
}

}  // namespace eng
