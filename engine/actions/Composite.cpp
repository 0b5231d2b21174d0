// Sequences, spawns and repeats, driven by the fraction of their total time.
#include "engine/actions/Composite.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {
namespace {

// Drives child actions from the fraction of the parent's own time, turning it into a fraction for
// each child. Each composite starts its children, feeds them, gives a finishing child a last
// update of 1 and then stops it. A child may stop its parent during an update, which clears
// target_, so the loops check it before they go on. Stopping a parent early also stops the
// children still running. The forever variant passes on frame time instead and restarts its child
// when it is done.
std::vector<FiniteTimeAction*> nonNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> result;
    std::copy_if(actions.begin(), actions.end(), std::back_inserter(result),
                 [](FiniteTimeAction* action) { return action != nullptr; });
    return result;
}

// Slack for comparing times inside composites, which see only the float fraction of their
// total; it grows with the total so that long composites are not cut short by rounding.
double slackFor(double duration) {
    // Totals under one second get the plain slack, longer ones a proportional share: 100 s gets
    // 100 times as much.
    return kActionTimeSlack * std::max(1.0, duration);
}

template <class Composite>
Composite* createComposite(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleasedWith<Composite>([&](Composite& a) { return a.init(actions); });
}

// The reversed actions, in the order given, or an empty list when one cannot be reversed.
std::vector<FiniteTimeAction*> reversedEach(const RefVector<FiniteTimeAction>& actions) {
    std::vector<FiniteTimeAction*> result;
    for (FiniteTimeAction* action : actions) {
        auto* back = dynamic_cast<FiniteTimeAction*>(action->reverse());
        // A single irreversible action empties the whole list, which callers notice because its
        // size then differs from the original.
        if (back == nullptr)
            return {};
        result.push_back(back);
    }
    return result;
}

}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // one again.
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createComposite<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* action : nonNull(actions)) {
        actions_.pushBack(action);
        // Each start time is the sum of the durations before it: 1, 2 and 0.5 s start at 0, 1 and
        // 3 and total 3.5. Summing in double keeps the rounding small.
        startTimes_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::start(Node* target) {
    IntervalAction::start(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current action can be running: earlier ones were stopped as they finished, and
    // later ones have not been started.
    if (currentStarted_ && current_ < actions_.size()) {
        actions_.at(current_)->stop();
        currentStarted_ = false;
    }
    IntervalAction::stop();
}

void Sequence::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    const double slack = slackFor(duration_);
    Node* target = target_;
    // One update may finish several actions. With durations 1, 2 and 0.5, t = 0.5 is 1.75 s: the
    // first gets its final update and stop, then the second starts and gets 0.75 / 2 = 0.375.
    while (target_ != nullptr && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_.at(current_);
        if (!currentStarted_) {
            action->start(target);
            currentStarted_ = true;
        }
        const double begin = startTimes_[current_];
        const double end = begin + action->getDuration();
        // At t = 1 everything left is run out whatever the rounding says. An action of zero length
        // never gets past this test, so the division below has no zero divisor.
        if (t < 1.0f && now + slack < end) {
            action->update(static_cast<float>((now - begin) / action->getDuration()));
            return;
        }
        action->update(1.0f);
        if (target_ == nullptr)
            return;  // the action stopped this sequence
        action->stop();
        // Cleared together with the step to the next action, so that stop() does not stop a
        // finished action again.
        currentStarted_ = false;
        ++current_;
    }
}

Action* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> back = reversedEach(actions_);
    // An empty sequence passes this test and reverses to another empty one.
    if (back.size() != actions_.size())
        return nullptr;
    std::reverse(back.begin(), back.end());
    return Sequence::create(back);
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createComposite<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : nonNull(actions)) {
        actions_.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::start(Node* target) {
    IntervalAction::start(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_)
        action->start(target);
}

void Spawn::stop() {
    // The flags are empty until the first start, so the second bound makes a stop before it skip
    // the children.
    for (std::size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
        if (!finished_[i])
            actions_.at(i)->stop();
    }
    // Marks all as finished, so a second stop leaves the children alone.
    finished_.assign(actions_.size(), true);
    IntervalAction::stop();
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    const double slack = slackFor(duration_);
    for (std::size_t i = 0; i < actions_.size() && target_ != nullptr; ++i) {
        if (finished_[i])
            continue;
        FiniteTimeAction* action = actions_.at(i);
        const double length = action->getDuration();
        // Each child is scaled to its own length: with lengths 1 and 4, t = 0.25 is 1 s, so the
        // first finishes and the second gets 0.25.
        if (t < 1.0f && now + slack < length) {
            action->update(static_cast<float>(now / length));
            continue;
        }
        action->update(1.0f);
        // When the child has stopped this spawn, stop() has already stopped the child too, as its
        // flag was still false.
        if (target_ == nullptr)
            return;
        action->stop();
        finished_[i] = true;
    }
}

Action* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> back = reversedEach(actions_);
    if (back.size() != actions_.size())
        return nullptr;
    return Spawn::create(back);
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleasedWith<Repeat>([&](Repeat& a) { return a.init(action, times); });
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr)
        return false;
    inner_ = action;
    inner_->retain();
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    releaseIfSet(inner_);
}

void Repeat::start(Node* target) {
    IntervalAction::start(target);
    completed_ = 0;
    // With zero times the inner action is never started, and the count tests in stop and update
    // then leave it alone.
    if (times_ > 0)
        inner_->start(target);
}

void Repeat::stop() {
    if (completed_ < times_) {
        inner_->stop();
        // The inner action runs exactly while completed_ is below times_, so raising the count
        // makes a repeated stop harmless.
        completed_ = times_;
    }
    IntervalAction::stop();
}

void Repeat::update(float t) {
    const double loops = static_cast<double>(t) * times_;
    const double slack = slackFor(times_);
    // Whole passes are closed first, several in one update if needed, each with its own final
    // update, stop and restart. With 4 times, t = 0.625 is 2.5 passes: two are completed and the
    // third gets 0.5.
    while (target_ != nullptr && completed_ < times_ &&
           (t >= 1.0f || loops + slack >= completed_ + 1)) {
        inner_->update(1.0f);
        if (target_ == nullptr)
            return;
        inner_->stop();
        ++completed_;
        if (completed_ < times_)
            inner_->start(target_);
    }
    if (target_ != nullptr && completed_ < times_) {
        inner_->update(static_cast<float>(loops - completed_));
    }
}

Action* Repeat::reverse() const {
    auto* back = dynamic_cast<FiniteTimeAction*>(inner_->reverse());
    return back == nullptr ? nullptr : Repeat::create(back, times_);
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(IntervalAction* action) {
    return createAutoreleasedWith<RepeatForever>([&](RepeatForever& a) { return a.init(action); });
}

bool RepeatForever::init(IntervalAction* action) {
    if (action == nullptr)
        return false;
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    releaseIfSet(inner_);
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (target_ == nullptr || !inner_->isDone())
        return;
    // The time past the end goes into the next pass, so the rhythm does not drift: a 1 s action at
    // 1.25 s restarts and steps 0.25 s. There is at most one restart per call, so a zero-length
    // action cannot loop here endlessly.
    const double over = inner_->getElapsed() - inner_->getDuration();
    inner_->start(target_);
    inner_->step(static_cast<float>(std::max(0.0, over)));
}

Action* RepeatForever::reverse() const {
    auto* back = dynamic_cast<IntervalAction*>(inner_->reverse());
    return back == nullptr ? nullptr : RepeatForever::create(back);
}

}  // namespace eng
