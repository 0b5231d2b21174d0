// Rotations to an angle and by an angle, in degrees (clockwise).
#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Turns the target to an absolute angle the short way round. The start angle is first brought
// into (-360, 360) keeping its sign, then the difference into [-180, 180].
class RotateTo : public IntervalAction {
  public:
    static RotateTo* create(float duration, float angle);
    // The angle is the target about both axes; the 2-D node turns about its one axis.
    bool initWithDuration(float duration, float angle);
    void start(Node* target) override;
    void update(float t) override;

    // The normalisation of start and difference described above.
    static void normaliseAngles(float& startAngle, float endAngle, float& difference);

  protected:
    float dstAngle_ = 0;
    float startAngle_ = 0;
    float diffAngle_ = 0;
};

// Turns the target by `angle` degrees.
class RotateBy : public IntervalAction {
  public:
    static RotateBy* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);
    void start(Node* target) override;
    void update(float t) override;
    Action* reverse() const override;

  protected:
    float angle_ = 0;
    float startAngle_ = 0;
};

}  // namespace eng
