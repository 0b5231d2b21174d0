// Frame animations.
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace eng {

// Shows an animation's frames on a sprite according to the fraction of the run that has passed. An
// Animation holds the frames and their timing, and an Animate retains one and takes its own length
// from it. On start it may keep the sprite's current frame, update picks a frame from the
// fraction, and stop puts the kept frame back.
Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
    Animation* animation = createAutoreleased<Animation>();
    if (animation != nullptr) {
        for (SpriteFrame* frame : frames) {
            if (frame != nullptr)
                animation->frames_.pushBack(frame);
        }
        animation->delayPerUnit_ = delayPerUnit;
        animation->loops_ = loops;
    }
    return animation;
}

float Animation::getDuration() const {
    return delayPerUnit_ * static_cast<float>(frames_.size());
}

Animate* Animate::create(Animation* animation) {
    return createAutoreleasedWith<Animate>([&](Animate& a) { return a.init(animation); });
}

bool Animate::init(Animation* animation) {
    if (animation == nullptr)
        return false;
    animation_ = animation;
    animation_->retain();
    // The length is fixed here, so loops must be set before: 4 frames at 0.1 s with 2 loops last
    // 0.8 s.
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate::~Animate() {
    releaseIfSet(originalFrame_);
    releaseIfSet(animation_);
}

void Animate::start(Node* target) {
    IntervalAction::start(target);
    shownIndex_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    ENG_ASSERT(sprite != nullptr, "a frame animation runs on a sprite");
    // A frame kept by an earlier run is let go first, so restarting does not leak it.
    releaseIfSet(originalFrame_);
    originalFrame_ = nullptr;
    if (sprite != nullptr && animation_->getRestoreOriginalFrame() && sprite->getSpriteFrame()) {
        originalFrame_ = sprite->getSpriteFrame();
        originalFrame_->retain();
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // The frame goes back before the base stop, while target_ is still set.
    if (sprite != nullptr && originalFrame_ != nullptr)
        sprite->setSpriteFrame(originalFrame_);
    IntervalAction::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (sprite == nullptr || frames.empty())
        return;
    const double loops = std::max(1u, animation_->getLoops());
    double position = t * loops;
    // At the end the fractional part would be 0 and show the first frame again, so the last pass
    // counts as full. With 4 frames and 2 loops, t = 0.625 gives position 1.25, pass 0.25 and
    // index 1; t = 1 gives 4, capped to 3.
    double pass = t >= 1.0f ? 1.0 : position - std::floor(position);
    const int count = static_cast<int>(frames.size());
    int index = std::min(count - 1, static_cast<int>(pass * count));
    if (index != shownIndex_) {
        sprite->setSpriteFrame(frames.at(static_cast<std::size_t>(index)));
        shownIndex_ = index;
    }
}

Action* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(animation_->getFrames().items().rbegin(),
                                     animation_->getFrames().items().rend());
    Animation* back =
        Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    return Animate::create(back);
}

}  // namespace eng
