// The Android bridge of the analytics events.
#pragma once

#include <string>

namespace vexa {
namespace jni {

// Calls "com/vexa/appsflyer/AppsFlyerManager" through the bridge cache. Main thread only.
class AppsFlyerManagerAndroid {
  public:
    AppsFlyerManagerAndroid() = delete;

    static void sendRewardedVideoStatistics(const std::string& text);
    static void sendLevelCompleteStatistics(const std::string& text);
};

}  // namespace jni
}  // namespace vexa
