// Analytics events, sent by the platform side.
#pragma once

#include <string>

// Static functions only. Each event hands its one text to the platform unchanged; the "IOS"
// variants belong to the other platform, do nothing and are called by nothing.
class AppsFlyerManager {
  public:
    AppsFlyerManager() = delete;

    static void sendRewardedVideoStatistics(const std::string& text);
    static void sendLevelCompleteStatistics(const std::string& text);

    static void sendRewardedVideoStatisticsAndroid(const std::string& text);
    static void sendLevelCompleteStatisticsAndroid(const std::string& text);

    static void sendRewardedVideoStatisticsIOS(const std::string& text);
    static void sendLevelCompleteStatisticsIOS(const std::string& text);
};
