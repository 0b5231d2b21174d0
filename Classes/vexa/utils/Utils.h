// The current time for the in-house library.
#pragma once

namespace vexa::utils {

// Static functions only.
class Utils {
  public:
    Utils() = delete;

    // The wall clock in whole seconds since the epoch (the engine's clock, so tests can set it).
    static long getTimestamp();
};

}  // namespace vexa::utils
