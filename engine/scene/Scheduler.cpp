// Timer bookkeeping that stays valid while callbacks change the schedule.
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/MainThread.h"

namespace eng {
namespace {
// Frame times are sums of floats; without slack a 1 s timer at 60 frames a second would fire a
// frame late whenever the sum falls a hair short of 1.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// One scheduled callback with its clock. Cancelling only sets `removed`; the object is freed by
// purgeRemoved(), so a reference held across a running callback stays valid.
struct Scheduler::Timer {
    std::string key;
    Callback callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;
    // Compared with `repeat` after each firing: repeat 2 lets it reach 3, and then the timer is
    // removed.
    unsigned timesFired = 0;
    double elapsed = 0;
    bool waitingForDelay = false;
    bool removed = false;
};

// The timers of one target, in scheduling order. entries_ owns these objects and byTarget_ holds
// raw pointers to them, so both must be changed together. The target's address serves only as a
// key and is not dereferenced.
struct Scheduler::TargetEntry {
    const void* target = nullptr;
    bool paused = false;
    bool removed = false;
    std::vector<std::unique_ptr<Timer>> timers;
};

// Defined here, where Timer and TargetEntry are complete, because destroying the unique_ptrs needs
// their full types.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetEntry* Scheduler::entryFor(const void* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

Scheduler::TargetEntry& Scheduler::ensureEntry(const void* target, bool paused) {
    if (TargetEntry* entry = entryFor(target)) {
        // The target was unscheduled during the current update and is wanted again before the
        // purge. Reviving the entry keeps one entry per target; its old timers stay flagged and
        // still go. For a live entry the `paused` argument has no effect.
        if (entry->removed) {
            entry->removed = false;
            entry->paused = paused;
        }
        return *entry;
    }
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    TargetEntry* raw = entry.get();
    entries_.push_back(std::move(entry));
    byTarget_[target] = raw;
    return *raw;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    TargetEntry& entry = ensureEntry(target, paused);
    for (auto& timer : entry.timers) {
        if (timer->key == key && !timer->removed) {
            // The old timer is flagged, not overwritten, since its callback may be the one now
            // running. The replacement goes to the end of the target's order with its clock at
            // zero.
            timer->removed = true;  // replaced below
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    // Negative times count as zero, so the timer is due every frame or has no initial wait.
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->waitingForDelay = delay > 0;
    entry.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (TargetEntry* entry = entryFor(target)) {
        for (auto& timer : entry->timers) {
            if (timer->key == key)
                timer->removed = true;
        }
    }
    // During update() an erase would shift the slots being walked and could destroy the running
    // callback, so the purge at the end of update() does it instead.
    if (!updating_)
        purgeRemoved();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (TargetEntry* entry = entryFor(target)) {
        // The entry stays findable in byTarget_ until the purge, which lets ensureEntry() revive
        // it.
        entry->removed = true;
        for (auto& timer : entry->timers)
            timer->removed = true;
    }
    if (!updating_)
        purgeRemoved();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : entries_) {
        entry->removed = true;
        for (auto& timer : entry->timers)
            timer->removed = true;
    }
    if (!updating_)
        purgeRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    const TargetEntry* entry = entryFor(target);
    if (entry == nullptr || entry->removed)
        return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const auto& timer) { return timer->key == key && !timer->removed; });
}

std::size_t Scheduler::getScheduledCount() const {
    std::size_t count = 0;
    for (const auto& entry : entries_) {
        if (entry->removed)
            continue;
        count += static_cast<std::size_t>(
            std::count_if(entry->timers.begin(), entry->timers.end(),
                          [](const auto& timer) { return !timer->removed; }));
    }
    return count;
}

void Scheduler::pauseTarget(const void* target) {
    if (TargetEntry* entry = entryFor(target))
        entry->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (TargetEntry* entry = entryFor(target))
        entry->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    const TargetEntry* entry = entryFor(target);
    return entry != nullptr && entry->paused;
}

// Adds `dt` to the timer's clock and fires at most once. With delay 2 and interval 0.5 the first
// firing comes at 2 s and the next at 2.5 s; without a delay the first comes after one full
// interval.
void Scheduler::advanceTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.waitingForDelay) {
        if (timer.elapsed + kTimeSlack < timer.delay)
            return;
        timer.waitingForDelay = false;
        double fired = timer.elapsed;
        // The clock and the count are settled before the callback runs. Time past the delay is
        // dropped, so the first interval starts from this frame.
        timer.elapsed = 0;
        ++timer.timesFired;
        timer.callback(static_cast<float>(fired));
    } else {
        if (timer.elapsed + kTimeSlack < timer.interval)
            return;
        double fired = timer.elapsed;
        // One firing per frame; the remainder carries over so a steady timer does not drift.
        timer.elapsed = timer.interval > 0 ? std::max(0.0, timer.elapsed - timer.interval) : 0;
        // More than a whole interval is left after a long frame, and the backlog is dropped. With
        // interval 0.1 and 0.35 elapsed, 0.25 remains and becomes 0, so no burst of catch-up
        // firings follows.
        if (timer.interval > 0 && timer.elapsed >= timer.interval)
            timer.elapsed = 0;
        ++timer.timesFired;
        timer.callback(static_cast<float>(fired));
    }
    // This reads the timer after its callback, which is valid only because unscheduling during an
    // update flags timers without freeing them.
    if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) {
        timer.removed = true;
    }
}

// Runs one frame in a fixed order: system update, timers, purge, then posted tasks. Tasks run
// after `updating_` is cleared, so one that unschedules something purges at once.
void Scheduler::update(float dt) {
    updating_ = true;
    if (systemUpdate_)
        systemUpdate_(dt);
    // Only what was scheduled before this frame runs in it: later additions lie beyond the counts.
    const std::size_t entryCount = entries_.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        // Slots are reached by index because a callback may grow the vectors and invalidate
        // iterators. The entry itself is heap-allocated and does not move.
        TargetEntry* entry = entries_[e].get();
        const std::size_t timerCount = entry->timers.size();
        for (std::size_t t = 0; t < timerCount; ++t) {
            // Tested before each timer, since the previous callback may have paused or unscheduled
            // its own target.
            if (entry->paused || entry->removed)
                break;
            Timer& timer = *entry->timers[t];
            // Removed timers stay allocated until the purge, so a callback may unschedule
            // or replace itself while it runs.
            if (!timer.removed)
                advanceTimer(timer, dt);
        }
    }
    updating_ = false;
    purgeRemoved();
    MainThread::drain();
}

// Frees flagged timers, then entries that are flagged or left empty. A target that loses its last
// timer therefore also loses its paused state. It must not run while update() is walking the
// vectors.
void Scheduler::purgeRemoved() {
    for (auto& entry : entries_) {
        auto& timers = entry->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](const auto& timer) { return timer->removed; }),
                     timers.end());
        if (timers.empty())
            entry->removed = true;
    }
    auto dead = std::remove_if(entries_.begin(), entries_.end(), [this](const auto& entry) {
        if (!entry->removed)
            return false;
        // The map pointer is dropped before the entry is destroyed, or entryFor() would return a
        // dangling pointer.
        byTarget_.erase(entry->target);
        return true;
    });
    entries_.erase(dead, entries_.end());
}

}  // namespace eng
