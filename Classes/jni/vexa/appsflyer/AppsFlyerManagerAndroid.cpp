// Analytics events through the platform's AppsFlyerManager.
#include "jni/vexa/appsflyer/AppsFlyerManagerAndroid.h"

#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"

namespace vexa {
namespace jni {

// Sends each analytics text to the platform as the single String argument of a static void Java
// method, with the class and method ids read from the Helper cache, which Helper::initialize must
// have filled before an event can get through.
void AppsFlyerManagerAndroid::sendRewardedVideoStatistics(const std::string& text) {
    JavaCall call("AppsFlyerManagerAndroid::sendRewardedVideoStatistics",
                  Helper::jAppsFlyerManagerClassID,
                  Helper::jAppsFlyerManagerSendRewardedVideoStatisticsMethodID);
    call.callVoid(call.string(text));
}

void AppsFlyerManagerAndroid::sendLevelCompleteStatistics(const std::string& text) {
    JavaCall call("AppsFlyerManagerAndroid::sendLevelCompleteStatistics",
                  Helper::jAppsFlyerManagerClassID,
                  Helper::jAppsFlyerManagerSendLevelCompleteStatisticsMethodID);
    call.callVoid(call.string(text));
}

}  // namespace jni
}  // namespace vexa
