// Instant actions and the delay.
#include "engine/actions/Instant.h"

#include "engine/scene/Node.h"

namespace eng {

// Provides actions that do their work in a single update and ignore the fraction passed in, plus a
// wait that only takes up time. Showing and hiding are each other's reverse, whatever the
// visibility was before.
Show* Show::create() {
    return createAutoreleased<Show>();
}

void Show::update(float) {
    if (target_ != nullptr)
        target_->setVisible(true);
}

Action* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}

void Hide::update(float) {
    if (target_ != nullptr)
        target_->setVisible(false);
}

Action* Hide::reverse() const {
    return Show::create();
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleasedWith<CallFunc>(
        [&](CallFunc& a) { return a.init(std::move(function)); });
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::update(float) {
    // Calling an empty std::function throws, so an empty one is skipped. The target plays no part
    // here.
    if (function_) {
        // A copy: the call may release this action.
        std::function<void()> call = function_;
        call();
    }
}

DelayTime* DelayTime::create(float duration) {
    return createAutoreleasedWith<DelayTime>(
        [&](DelayTime& a) { return a.initWithDuration(duration); });
}

Action* DelayTime::reverse() const {
    // Waiting is the same both ways, so a sequence with delays can still be reversed.
    return DelayTime::create(duration_);
}

}  // namespace eng
