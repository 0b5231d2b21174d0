// The wall clock through the engine's one clock seam.
#include "vexa/utils/Utils.h"

#include "engine/base/Clock.h"

namespace vexa::utils {

long Utils::getTimestamp() {
    return static_cast<long>(eng::Clock::wallSeconds());
}

}  // namespace vexa::utils
