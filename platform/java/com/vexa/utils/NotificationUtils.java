// Stand-in of the platform's local notifications.
package com.vexa.utils;

import com.vexa.standin.Recorder;

public final class NotificationUtils {
    private NotificationUtils() {}

    public static void scheduleNotification(String message, String delaySeconds) {
        Recorder.record(
                "com/vexa/utils/NotificationUtils", "scheduleNotification", message, delaySeconds);
    }
}
