// Local notifications through the platform's NotificationUtils.
#include "jni/vexa/utils/NotificationUtilsAndroid.h"

#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"

// Sends a message and a delay to the platform as two Java strings, so a delay of 90 goes over as
// the text "90". The call object that makes both strings also passes them on.
void NotificationUtilsAndroid::scheduleNotification(std::string message, int seconds) {
    vexa::jni::JavaCall call("NotificationUtilsAndroid::scheduleNotification",
                             vexa::jni::Helper::jNotificationUtilsClassID,
                             vexa::jni::Helper::jNotificationUtilsIDMethodID);
    jstring text = call.string(message);
    jstring delay = call.string(std::to_string(seconds));
    call.callVoid(text, delay);
}
