// The Android bridge of the store-rating prompt.
#pragma once

namespace vexa {
namespace jni {

// Calls "com/vexa/rate/RateManager" through the bridge cache. Main thread only.
class RateManagerAndroid {
  public:
    RateManagerAndroid() = delete;

    static void rate();
};

}  // namespace jni
}  // namespace vexa
