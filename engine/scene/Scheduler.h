// Per-frame, interval and one-shot callbacks, keyed by target and name.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Callbacks run in the order they were scheduled. A callback may schedule and unschedule
// anything, itself included; a callback scheduled during a frame first runs in the next one.
// Targets are not retained: a target must unschedule itself before it dies (nodes do).
class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = ~0u;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires `callback` every `interval` seconds (every frame for 0) after an initial `delay`,
    // `repeat` + 1 times in all (kRepeatForever: until unscheduled). The callback receives the
    // time since it last fired. Scheduling an existing key again replaces its callback and
    // timing. A target paused here (or scheduled paused) does not advance.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    // Callbacks scheduled and not yet unscheduled, over every target; for diagnostics.
    std::size_t getScheduledCount() const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Engine-internal work that runs before any callback each frame (the action manager).
    void setSystemUpdate(std::function<void(float)> update) { systemUpdate_ = std::move(update); }

    // Advances time by `dt` seconds, then runs the tasks other threads posted to the main thread.
    void update(float dt);

  private:
    struct Timer;
    struct TargetEntry;
    TargetEntry* entryFor(const void* target) const;
    TargetEntry& ensureEntry(const void* target, bool paused);
    void advanceTimer(Timer& timer, float dt);
    void purgeRemoved();

    std::vector<std::unique_ptr<TargetEntry>> entries_;
    std::unordered_map<const void*, TargetEntry*> byTarget_;
    std::function<void(float)> systemUpdate_;
    bool updating_ = false;
};

}  // namespace eng
