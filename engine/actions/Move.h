// Straight-line moves at an even pace.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace eng {

// Moves the target by `delta` from where it stands when the action starts.
class MoveBy : public IntervalAction {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void start(Node* target) override;
    void update(float t) override;
    Action* reverse() const override;

  protected:
    Vec2 delta_;
    Vec2 startPosition_;
};

// Moves the target to `destination`.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& destination);
    bool init(float duration, const Vec2& destination);
    void start(Node* target) override;
    Action* reverse() const override { return nullptr; }

  private:
    Vec2 destination_;
};

}  // namespace eng
