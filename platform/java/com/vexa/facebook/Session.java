// Stand-in of the platform's Facebook session: records the native side's requests, and reports
// the state changes that tests ask for.
package com.vexa.facebook;

import com.vexa.standin.Recorder;

public final class Session {
    private static final String PATH = "com/vexa/facebook/Session";

    private Session() {}

    public static void open(
            boolean allowLoginUI, String[] permissions, int audience, int behaviour) {
        Recorder.record(PATH, "open", allowLoginUI, permissions, audience, behaviour);
    }

    public static void close() {
        Recorder.record(PATH, "close");
    }

    public static void start() {
        Recorder.record(PATH, "start");
    }

    public static void requestReadPermissions(String[] permissions) {
        Recorder.record(PATH, "requestReadPermissions", (Object) permissions);
    }

    public static void requestPublishPermissions(String[] permissions) {
        Recorder.record(PATH, "requestPublishPermissions", (Object) permissions);
    }

    /**
     * Reports a change of the session's state and permissions as the platform does. Call on
     * the engine's main thread.
     */
    public static void reportState(int state, String[] permissions) {
        nativeUpdateState(state, permissions, "");
    }

    /** Fills the native bridge cache and creates the native session. */
    public static native void nativeInit(int state, String appId, String[] permissions);

    public static native void nativeUpdateState(int state, String[] permissions, String third);
}
