// Rewarded-video ads, shown by the platform side.
#pragma once

#include <functional>

// Static functions only. Each operation forwards to its Android variant; the "IOS" variants
// belong to the other platform, do nothing and are called by nothing.
class AdMobManager {
  public:
    AdMobManager() = delete;

    // Whether the platform has a video ready; false when it cannot be asked.
    static bool isRewardedVideoAvailable();
    // Shows a video. `completion` runs with true when the video earned its reward and false
    // otherwise, on the main thread, each time the platform reports a result, until the next
    // showing replaces it. An earlier completion is dropped without being called. A showing
    // that the platform rejects runs the completion with false at once.
    static void showRewardedVideo(std::function<void(bool)> completion);
    // Asks the platform to preload the next video.
    static void loadVideo();

    static bool isRewardedVideoAvailableAndroid();
    static void showRewardedVideoAndroid(std::function<void(bool)> completion);
    static void loadVideoAndroid();

    static bool isRewardedVideoAvailableIOS();
    static void showRewardedVideoIOS(std::function<void(bool)> completion);
    static void loadVideoIOS();
};
