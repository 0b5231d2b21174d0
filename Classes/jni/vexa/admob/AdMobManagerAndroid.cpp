// Rewarded videos through the platform's AdMobManager, and its native report.
#include "jni/vexa/admob/AdMobManagerAndroid.h"

#include <jni.h>

#include <utility>

#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"

namespace vexa {
namespace jni {

std::function<void(bool)> AdMobManagerAndroid::_callback;

bool AdMobManagerAndroid::isVideoAvailable() {
    JavaCall call("AdMobManagerAndroid::isVideoAvailable", Helper::jAdMobManagerClassID,
                  Helper::jAdMobManagerIsVideoAvailableMethodID);
    return call.callBoolean();
}

void AdMobManagerAndroid::showRewardedVideo(std::function<void(bool)> completion) {
    _callback = std::move(completion);
    // A video the platform could not show is never reported: it earned nothing.
    if (platformRejects("AdMobManagerAndroid::showRewardedVideo", Helper::jAdMobManagerClassID,
                        Helper::jAdMobManagerShowRewardedVideoMethodID))
        rewardedVideoCallBack(0);
}

void AdMobManagerAndroid::loadRewardedVideo() {
    JavaCall call("AdMobManagerAndroid::loadRewardedVideo", Helper::jAdMobManagerClassID,
                  Helper::jAdMobManagerLoadVideoMethodID);
    call.callVoid();
}

void AdMobManagerAndroid::rewardedVideoCallBack(int result) {
    if (!_callback)
        return;
    // A copy runs, so that a completion that shows the next video may replace the slot.
    std::function<void(bool)> completion = _callback;
    completion(result != 0);
}

}  // namespace jni
}  // namespace vexa

// Called by the platform side on the engine's main thread when a shown video ends.
extern "C" JNIEXPORT void JNICALL Java_com_vexa_admob_AdMobManager_rewardedVideoCallback(
    JNIEnv* /*env*/, jclass /*adMobClass*/, jint result) {
    vexa::jni::AdMobManagerAndroid::rewardedVideoCallBack(result);
}
