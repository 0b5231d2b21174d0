// Stand-in of the platform's Twitter login and tweets.
package com.vexa.twitter;

import com.vexa.standin.Recorder;

public final class Twitter {
    private static final String PATH = "com/vexa/twitter/Twitter";

    private Twitter() {}

    /** Records the tweet; its result comes later, through {@link #answerTweet}. */
    public static void tweet(String text, String imageName) {
        Recorder.record(PATH, "tweet", text, imageName);
    }

    /** Records the login; its result comes later, through {@link #answerLogin}. */
    public static void login() {
        Recorder.record(PATH, "login");
    }

    /** Ends the pending tweet as the platform does. Call on the engine's main thread. */
    public static void answerTweet(int result) {
        nativeCallback(result);
    }

    /**
     * Ends the pending login as the platform does, with texts that are never null. Call on the
     * engine's main thread.
     */
    public static void answerLogin(String name, String id, int result) {
        nativeLoginCallback(name, id, result);
    }

    public static native void nativeCallback(int result);

    public static native void nativeLoginCallback(String name, String id, int result);
}
