// Instant actions: show, hide and calls.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace eng {

class Show : public InstantAction {
  public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Action* reverse() const override;
};

class Hide : public InstantAction {
  public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Action* reverse() const override;
};

// Calls a function once. The function may remove the target or stop this action.
class CallFunc : public InstantAction {
  public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    void update(float t) override;

  private:
    std::function<void()> function_;
};

// Waits for its duration.
class DelayTime : public IntervalAction {
  public:
    static DelayTime* create(float duration);
    Action* reverse() const override;
};

}  // namespace eng
