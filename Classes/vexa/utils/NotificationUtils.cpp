// Local notifications: the facade forwards to the Android bridge.
#include "vexa/utils/NotificationUtils.h"

#include "jni/vexa/utils/NotificationUtilsAndroid.h"

void NotificationUtils::scheduleNotification(const std::string& message, int seconds) {
    NotificationUtilsAndroid::scheduleNotification(message, seconds);
}
