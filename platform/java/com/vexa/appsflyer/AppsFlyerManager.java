// Stand-in of the platform's analytics events.
package com.vexa.appsflyer;

import com.vexa.standin.Recorder;

public final class AppsFlyerManager {
    private static final String PATH = "com/vexa/appsflyer/AppsFlyerManager";

    private AppsFlyerManager() {}

    public static void sendRewardedVideoStatistics(String text) {
        Recorder.record(PATH, "sendRewardedVideoStatistics", text);
    }

    public static void sendLevelCompleteStatistics(String text) {
        Recorder.record(PATH, "sendLevelCompleteStatistics", text);
    }
}
