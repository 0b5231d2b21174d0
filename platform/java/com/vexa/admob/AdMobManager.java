// Stand-in of the platform's rewarded-video ads.
package com.vexa.admob;

import com.vexa.standin.Recorder;

public final class AdMobManager {
    private static final String PATH = "com/vexa/admob/AdMobManager";
    private static boolean videoAvailable;

    private AdMobManager() {}

    /** The answer of isVideoAvailable; false by default. */
    public static synchronized void setVideoAvailable(boolean answer) {
        videoAvailable = answer;
    }

    public static void loadRewardedVideo() {
        Recorder.record(PATH, "loadRewardedVideo");
    }

    public static synchronized boolean isVideoAvailable() {
        Recorder.record(PATH, "isVideoAvailable");
        return videoAvailable;
    }

    /** Records the showing; the result comes later, through rewardedVideoCallback. */
    public static void showRewardedVideo() {
        Recorder.record(PATH, "showRewardedVideo");
    }

    /** Non-zero: the video earned its reward. Call on the engine's main thread. */
    public static native void rewardedVideoCallback(int result);
}
