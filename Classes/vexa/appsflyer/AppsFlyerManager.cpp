// Analytics events: the facade forwards to the Android bridge.
#include "vexa/appsflyer/AppsFlyerManager.h"

#include "jni/vexa/appsflyer/AppsFlyerManagerAndroid.h"

// Passes each event's text by reference through two layers, from the general function to its
// Android variant and on to the bridge class. Nothing is checked, stored or queued here, so an
// empty text is passed on too.
void AppsFlyerManager::sendRewardedVideoStatistics(const std::string& text) {
    sendRewardedVideoStatisticsAndroid(text);
}

void AppsFlyerManager::sendLevelCompleteStatistics(const std::string& text) {
    sendLevelCompleteStatisticsAndroid(text);
}

void AppsFlyerManager::sendRewardedVideoStatisticsAndroid(const std::string& text) {
    vexa::jni::AppsFlyerManagerAndroid::sendRewardedVideoStatistics(text);
}

void AppsFlyerManager::sendLevelCompleteStatisticsAndroid(const std::string& text) {
    vexa::jni::AppsFlyerManagerAndroid::sendLevelCompleteStatistics(text);
}

// Discards the text, so no event leaves through this variant.
void AppsFlyerManager::sendRewardedVideoStatisticsIOS(const std::string& /*text*/) {}

void AppsFlyerManager::sendLevelCompleteStatisticsIOS(const std::string& /*text*/) {}
