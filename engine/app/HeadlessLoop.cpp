// Virtual frames and queued touches.
#include "engine/app/HeadlessLoop.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/FrameScope.h"
#include "engine/scene/Director.h"

namespace eng {

void HeadlessLoop::queueTouch(Phase phase, int id, const Vec2& windowPoint) {
    queue_.push_back({phase, id, windowPoint, false});
}

// The release is marked for the next frame, so press and release never reach the director in the
// same frame.
void HeadlessLoop::queueTap(const Vec2& windowPoint, int id) {
    queue_.push_back({Phase::Began, id, windowPoint, false});
    queue_.push_back({Phase::Ended, id, windowPoint, true});
}

// Two taps queued together take three frames: the first press, then the first release with the
// second press, then the second release.
void HeadlessLoop::deliverQueuedTouches() {
    Director& director = Director::instance();
    std::deque<QueuedTouch> later;
    while (!queue_.empty()) {
        QueuedTouch touch = queue_.front();
        queue_.pop_front();
        if (touch.nextFrame) {
            // Clearing the mark lets the touch through on the next call; left set, it would be
            // held back for ever.
            touch.nextFrame = false;
            later.push_back(touch);
            // Everything queued after a held-back touch waits with it, keeping the order.
            while (!queue_.empty()) {
                later.push_back(queue_.front());
                queue_.pop_front();
            }
            break;
        }
        switch (touch.phase) {
            case Phase::Began:
                director.touchBegan(touch.id, touch.point);
                break;
            case Phase::Moved:
                director.touchMoved(touch.id, touch.point);
                break;
            case Phase::Ended:
                director.touchEnded(touch.id, touch.point);
                break;
            case Phase::Cancelled:
                director.touchCancelled(touch.id, touch.point);
                break;
        }
    }
    // The queue is empty here on either way out of the loop, so the swap drops nothing.
    queue_.swap(later);
}

void HeadlessLoop::step() {
    Director& director = Director::instance();
    // The virtual clock moves before the touches and the main loop, so both see the new frame's
    // time.
    if (Clock::isVirtual())
        Clock::advance(director.getAnimationInterval());
    if (observer_ != nullptr)
        observer_->stepBegan();
    {
        FrameScope frame;  // the touches belong to the frame they arrive in
        deliverQueuedTouches();
        director.mainLoop();
    }
    if (observer_ != nullptr)
        observer_->stepEnded();
}

void HeadlessLoop::steps(int count) {
    for (int i = 0; i < count; ++i)
        step();
}

void HeadlessLoop::runFor(double seconds) {
    const double interval = Director::instance().getAnimationInterval();
    // A part frame counts as a whole one: 6.6 intervals run 7 frames. The small slack keeps a
    // quotient that rounding left just above 6 from becoming 7.
    const int frames = static_cast<int>(std::ceil(seconds / interval - 1e-9));
    steps(frames);
}

}  // namespace eng
