// Brackets the main thread's work of one frame, so that work can be put off to the frame's end.
#pragma once

#include <functional>

namespace eng {

// The frame loop opens one around each frame (touches, schedules, scene changes, drawing).
// Scopes nest; when the outermost one closes, the tasks put off to the frame's end run in the
// order they were given, with any they add meanwhile. Main thread only.
class FrameScope {
  public:
    FrameScope();
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    // Whether a frame is open.
    static bool isOpen();
    // Runs `task` when the open frame ends, or at once when no frame is open.
    static void atEnd(std::function<void()> task);
};

}  // namespace eng
