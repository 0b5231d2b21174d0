// Touch points and their conversion to scene coordinates.
#include "engine/events/Touch.h"

#include "engine/scene/Director.h"

namespace eng {

// Makes touches and tracks their start, previous and current points as view points. Conversion
// through the Director happens when a location is asked for, not when the touch moves.
Touch* Touch::create(int id, const Vec2& pointInView) {
    Touch* touch = createAutoreleased<Touch>();
    touch->id_ = id;
    // Equal points make the delta zero until the first moveTo().
    touch->point_ = touch->previous_ = touch->start_ = pointInView;
    return touch;
}

void Touch::moveTo(const Vec2& pointInView) {
    previous_ = point_;
    point_ = pointInView;
}

Vec2 Touch::getLocation() const {
    return Director::instance().convertToGL(point_);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::instance().convertToGL(previous_);
}

Vec2 Touch::getStartLocation() const {
    return Director::instance().convertToGL(start_);
}

}  // namespace eng
