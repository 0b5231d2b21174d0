// Cubic Bezier paths.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace eng {

struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// Moves along a cubic curve from the start position; the config's points are offsets from it.
class BezierBy : public IntervalAction {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void start(Node* target) override;
    void update(float t) override;
    Action* reverse() const override;

    // The point at `t` of the cubic through a, b, c, d.
    static float pointAt(float a, float b, float c, float d, float t);

  protected:
    BezierConfig config_;
    Vec2 startPosition_;
};

// The same with absolute points, taken relative to the start position when it starts.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initTo(float duration, const BezierConfig& config);
    void start(Node* target) override;
    Action* reverse() const override { return nullptr; }

  private:
    BezierConfig absolute_;
};

}  // namespace eng
