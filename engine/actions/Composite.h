// Actions made of actions: one after another, all at once, repeated.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefVector.h"

namespace eng {

// Runs its actions one after another. Time left over by one action goes on to the next, and
// instant actions run at their turn, so a sequence ends exactly at the sum of the durations.
class Sequence : public IntervalAction {
  public:
    // Null entries are skipped; an empty list makes an empty sequence that ends at once.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* reverse() const override;

  private:
    RefVector<FiniteTimeAction> actions_;
    std::vector<double> startTimes_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public IntervalAction {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* reverse() const override;

  private:
    RefVector<FiniteTimeAction> actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public IntervalAction {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* reverse() const override;

  private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 0;
    unsigned completed_ = 0;
};

// Runs an interval action again and again until stopped; it is never done.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(IntervalAction* action);
    bool init(IntervalAction* action);
    ~RepeatForever() override;
    void start(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    Action* reverse() const override;

  private:
    IntervalAction* inner_ = nullptr;
};

}  // namespace eng
