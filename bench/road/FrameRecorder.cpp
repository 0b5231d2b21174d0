// The frame recorder: a snapshot of the counters before each frame, the difference after it.
#include "FrameRecorder.h"

#include <algorithm>

#include "HostWatch.h"
#include "engine/base/Object.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += text.empty() ? part : ", " + part;
    return text;
}

}  // namespace

void FrameRecorder::stepBegan() {
    // The pace's wait comes first and the clock is read last, so neither the wait nor the
    // snapshots count in the frame's time.
    pace_.stepBegan();
    waits_ = eng::mainThreadWaits();
    database_ = databaseWaits();
    objects_ = eng::Object::liveCount();
    start_ = eng::monotonicNanos();
}

void FrameRecorder::stepEnded() {
    // Read before anything else, so the recorder's own work stays out of the frame.
    const std::int64_t end = eng::monotonicNanos();
    FrameRecord frame;
    // The position in the list, from 0; the report uses it to leave out the earliest frames.
    frame.index = frames_.size();
    frame.stage = stage_;
    frame.nanos = end - start_;
    frame.waits = eng::mainThreadWaits() - waits_;
    frame.database = databaseWaits() - database_;
    // Negative when the frame freed more objects than it made.
    frame.objectsMade = eng::Object::liveCount() - objects_;
    eng::Scene* running = eng::Director::instance().getRunningScene();
    frame.screen = running != nullptr ? sceneName(*running) : "none";
    // Scenes are compared by address, so a new scene with the same name still counts as a change.
    // The old pointer is never followed, as its scene may be gone.
    if (running != scene_)
        frame.change = screen_ + " -> " + frame.screen;
    scene_ = running;
    screen_ = frame.screen;
    if (running != nullptr)
        frame.dialogs = joined(shownDialogKinds(*running));
    const eng::TextureCache& textures = eng::TextureCache::instance();
    keptPeak_ = std::max(keptPeak_, textures.getKeptPixelBytes());
    keptLimit_ = textures.getKeptPixelLimit();
    frames_.push_back(std::move(frame));
}
