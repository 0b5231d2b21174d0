// The Android bridge of rewarded videos, with the one pending completion.
#pragma once

#include <functional>

namespace vexa {
namespace jni {

// Calls "com/vexa/admob/AdMobManager" through the bridge cache. Main thread only.
class AdMobManagerAndroid {
  public:
    AdMobManagerAndroid() = delete;

    static bool isVideoAvailable();
    // Keeps `completion` in `_callback` (replacing any earlier one) and asks the platform to
    // show a video. A showing that the platform rejects (a Java exception) is never reported:
    // the completion runs at once, before this returns, with false (and stays kept).
    static void showRewardedVideo(std::function<void(bool)> completion);
    static void loadRewardedVideo();
    // The platform's report of a shown video: runs `_callback` with `result != 0` when one is
    // set and keeps it, so a second report runs it again.
    static void rewardedVideoCallBack(int result);

    static std::function<void(bool)> _callback;
};

}  // namespace jni
}  // namespace vexa
