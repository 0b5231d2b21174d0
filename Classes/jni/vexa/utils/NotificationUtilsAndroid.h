// The Android bridge of local notifications.
#pragma once

#include <string>

// Calls "com/vexa/utils/NotificationUtils" through the bridge cache. Main thread only.
class NotificationUtilsAndroid {
  public:
    NotificationUtilsAndroid() = delete;

    // Hands the platform the message and the delay as decimal text, in that order.
    static void scheduleNotification(std::string message, int seconds);
};
