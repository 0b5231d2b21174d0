// Stand-in of the platform's Twitter login and tweets.
package com.vexa.twitter;

import com.vexa.standin.Recorder;

public final class Twitter {
    private static final String PATH = "com/vexa/twitter/Twitter";

    private Twitter() {}

    public static void tweet(String text, String imageName) {
        Recorder.record(PATH, "tweet", text, imageName);
    }

    public static void login() {
        Recorder.record(PATH, "login");
    }

    public static native void nativeCallback(int result);

    public static native void nativeLoginCallback(String name, String id, int result);
}
