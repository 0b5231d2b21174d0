// Local notifications, scheduled by the platform side.
#pragma once

#include <string>

// Static functions only. Main thread only.
class NotificationUtils {
  public:
    NotificationUtils() = delete;

    // Asks the platform to show `message` after `seconds`; the delay crosses as decimal text
    // (86400 as "86400"). A schedule is never cancelled.
    static void scheduleNotification(const std::string& message, int seconds);
};
