// Drives the director without a window: virtual frames and queued touches.
#pragma once

#include <deque>

#include "engine/base/Vec2.h"

namespace eng {

// Each step moves the virtual clock on by the director's frame interval (when the clock is
// virtual), delivers the touches queued since the last step in order, then runs one frame.
class HeadlessLoop {
  public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    // Hears the start and the end of every step; benchmarks time frames with it.
    class Observer {
      public:
        virtual ~Observer() = default;
        virtual void stepBegan() = 0;
        virtual void stepEnded() = 0;
    };
    // `observer` (not owned; null for none) hears every step from now on.
    void setObserver(Observer* observer) { observer_ = observer; }

    // Queues a touch at window coordinates (pixels, origin top-left) for the next step.
    void queueTouch(Phase phase, int id, const Vec2& windowPoint);
    // Began now, Ended at the same point on the next step.
    void queueTap(const Vec2& windowPoint, int id = 0);

    void step();
    void steps(int count);
    // Steps until at least `seconds` of frame time have passed.
    void runFor(double seconds);
    // Steps until `done()` holds or `maxFrames` have run; returns whether it held.
    template <class Predicate>
    bool runUntil(Predicate done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            step();
        }
        return done();
    }

  private:
    struct QueuedTouch {
        Phase phase;
        int id;
        Vec2 point;
        bool nextFrame;  // held back one step (the end of a tap)
    };
    void deliverQueuedTouches();
    std::deque<QueuedTouch> queue_;
    Observer* observer_ = nullptr;
};

}  // namespace eng
