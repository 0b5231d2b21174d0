// One finger on the screen.
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Vec2.h"

namespace eng {

// Points "in view" are in design units with the origin at the top-left corner and y downward;
// "locations" are scene coordinates (origin lower-left, y upward).
class Touch : public Object {
  public:
    static Touch* create(int id, const Vec2& pointInView);
    bool init() { return true; }

    int getId() const { return id_; }
    // Moves the touch to a new point; the previous point is kept for deltas.
    void moveTo(const Vec2& pointInView);

    Vec2 getLocationInView() const { return point_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getStartLocationInView() const { return start_; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

  private:
    int id_ = 0;
    Vec2 point_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace eng
