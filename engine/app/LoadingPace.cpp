// Steps held back to the frame interval while the loading thread works.
#include "engine/app/LoadingPace.h"

#include <chrono>
#include <thread>

#include "engine/base/WaitCounters.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

void LoadingPace::stepBegan() {
    if (lastStart_ != 0 && TextureCache::instance().getPendingDecodeCount() != 0) {
        const auto interval =
            std::chrono::duration<double>(Director::instance().getAnimationInterval());
        const std::int64_t due =
            lastStart_ + std::chrono::duration_cast<std::chrono::nanoseconds>(interval).count();
        const std::int64_t now = monotonicNanos();
        if (now < due)
            std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
    }
    lastStart_ = monotonicNanos();
}

}  // namespace eng
