// Rewarded videos: the facade forwards to the Android bridge.
#include "vexa/admob/AdMobManager.h"

#include <utility>

#include "jni/vexa/admob/AdMobManagerAndroid.h"

// Passes each request through two layers, from the general function to its Android variant and on
// to the bridge class, and keeps no state of its own. The completion is moved along at both steps,
// so what it captured is not copied on the way.
bool AdMobManager::isRewardedVideoAvailable() {
    return isRewardedVideoAvailableAndroid();
}

void AdMobManager::showRewardedVideo(std::function<void(bool)> completion) {
    showRewardedVideoAndroid(std::move(completion));
}

void AdMobManager::loadVideo() {
    loadVideoAndroid();
}

bool AdMobManager::isRewardedVideoAvailableAndroid() {
    return vexa::jni::AdMobManagerAndroid::isVideoAvailable();
}

void AdMobManager::showRewardedVideoAndroid(std::function<void(bool)> completion) {
    vexa::jni::AdMobManagerAndroid::showRewardedVideo(std::move(completion));
}

void AdMobManager::loadVideoAndroid() {
    vexa::jni::AdMobManagerAndroid::loadRewardedVideo();
}

bool AdMobManager::isRewardedVideoAvailableIOS() {
    return false;
}

// Drops the completion without running it, so no result is ever reported through this variant.
void AdMobManager::showRewardedVideoIOS(std::function<void(bool)> /*completion*/) {}

void AdMobManager::loadVideoIOS() {}
