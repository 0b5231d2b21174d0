// Keeps a headless loop's virtual frames from outrunning the loading thread.
#pragma once

#include <cstdint>

#include "engine/app/HeadlessLoop.h"

namespace eng {

// A frame loop on a screen begins a frame one frame interval after the one before at the
// soonest, and the loading thread decodes in that time; a headless loop runs as fast as the
// machine allows. Observing a loop, this holds each step back until that interval has passed
// since the last one began, while the loading thread has pictures to decode: waits measured in
// frames then give the loading thread the time a real screen would, however busy the machine.
class LoadingPace : public HeadlessLoop::Observer {
  public:
    void stepBegan() override;
    void stepEnded() override {}

  private:
    std::int64_t lastStart_ = 0;  // monotonic nanoseconds; 0 before the first step
};

}  // namespace eng
