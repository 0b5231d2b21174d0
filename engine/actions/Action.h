// Action bases: what the action manager steps each frame, and the timed and instant kinds.
#pragma once

#include "engine/base/Object.h"

namespace eng {

class Node;

// An action changes its target over time. The action manager calls start() when the action is
// run on a node, step() once per frame while the node runs, and stop() when the action is done
// or removed.
class Action : public Object {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void start(Node* target);
    virtual void stop();
    // Advances by `dt` seconds of frame time.
    virtual void step(float dt) = 0;
    // Applies the state at the fraction `t` (0 to 1) of the action.
    virtual void update(float t);
    virtual bool isDone() const;
    // A new autoreleased action that undoes this one, or null when there is none.
    virtual Action* reverse() const;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;
    Node* target_ = nullptr;

  private:
    int tag_ = kInvalidTag;
};

// An action with a known duration, in seconds.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

  protected:
    FiniteTimeAction() = default;
    float duration_ = 0.0f;
};

// Runs for its duration; update() gets the elapsed fraction each frame and exactly 1 on the
// frame at which the duration is reached.
class IntervalAction : public FiniteTimeAction {
  public:
    bool initWithDuration(float duration);
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds since start; may pass the duration by the last frame's overshoot.
    double getElapsed() const { return elapsed_; }

  protected:
    IntervalAction() = default;

  private:
    double elapsed_ = 0.0;
    bool done_ = false;
};

// Does its work once, on its first step (or at its turn in a sequence).
class InstantAction : public FiniteTimeAction {
  public:
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

  protected:
    InstantAction() = default;

  private:
    bool done_ = false;
};

// Frame times are sums of floats; this slack lets a duration that the frames reach up to
// rounding count as reached.
constexpr double kActionTimeSlack = 1e-6;

}  // namespace eng
