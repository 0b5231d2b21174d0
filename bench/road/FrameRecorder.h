// Times every frame the headless loop runs and notes what the main thread waited for in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DatabaseWaits.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/app/LoadingPace.h"
#include "engine/base/WaitCounters.h"

struct FrameRecord {
    std::size_t index = 0;
    std::string stage;    // what the run was doing: "road", a trip's name
    std::string screen;   // the running scene at the end of the frame
    std::string change;   // "login -> loading" when the scene changed in the frame
    std::string dialogs;  // the dialogs shown at the end of the frame
    std::int64_t nanos = 0;
    eng::WaitCounters waits;
    DatabaseWaits database;
    long objectsMade = 0;  // engine objects alive after the frame less before it
};

// Observes a loop (HeadlessLoop::setObserver) and keeps one record per step, tagged with the
// stage it was told last.
//
// Steps keep the loading thread's pace (LoadingPace; the wait is outside the frame's time), so
// screens that prefetch get the time a real screen would give them, no more.
class FrameRecorder : public eng::HeadlessLoop::Observer {
  public:
    void setStage(std::string stage) { stage_ = std::move(stage); }
    // A piece of work outside the loop's steps (the launch), timed and recorded as a frame.
    template <class Work>
    void recordOutsideTheLoop(Work work) {
        stepBegan();
        work();
        stepEnded();
    }

    void stepBegan() override;
    void stepEnded() override;

    const std::vector<FrameRecord>& frames() const { return frames_; }
    // The most decoded pixels the texture cache kept behind its textures, seen after any frame.
    std::size_t keptPixelPeak() const { return keptPeak_; }
    // Their limit after the last frame.
    std::size_t keptPixelLimit() const { return keptLimit_; }

  private:
    std::string stage_;
    std::vector<FrameRecord> frames_;
    eng::LoadingPace pace_;
    std::int64_t start_ = 0;
    eng::WaitCounters waits_;
    DatabaseWaits database_;
    long objects_ = 0;
    const void* scene_ = nullptr;  // the running scene after the last frame
    std::string screen_ = "none";
    std::size_t keptPeak_ = 0;
    std::size_t keptLimit_ = 0;
};
