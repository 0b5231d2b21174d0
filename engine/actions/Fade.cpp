// Fades.
#include "engine/actions/Fade.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

// Changes a node's opacity evenly from its value at the start to a fixed end value. The fade in
// and fade out only set that end to 255 or 0 and name each other as their reverse.
FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleasedWith<FadeTo>([&](FadeTo& a) { return a.init(duration, opacity); });
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    toOpacity_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    fromOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr)
        return;
    float value = fromOpacity_ + (static_cast<float>(toOpacity_) - fromOpacity_) * t;
    // Rounds to the nearest step, so 255 to 0 at t = 0.5 gives 127.5 and then 128. The fraction
    // must keep the value within 0 to 255 to fit the byte.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleasedWith<FadeIn>([&](FadeIn& a) { return a.init(duration, 255); });
}

Action* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleasedWith<FadeOut>([&](FadeOut& a) { return a.init(duration, 0); });
}

Action* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace eng
