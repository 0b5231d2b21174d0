// Stand-in of the platform's Graph requests: records them, and answers them when tests ask.
package com.vexa.facebook;

import android.os.Bundle;
import com.vexa.standin.Recorder;

public final class Request {
    private Request() {}

    public static void request(long requestCode, String graphPath, Bundle parameters, int method) {
        Recorder.record("com/vexa/facebook/Request", "request", requestCode, graphPath, parameters,
                method);
    }

    /**
     * Answers the request with {@code requestCode} as the platform does: {@code error} 0 for
     * success, {@code resultJson} the Graph API's JSON text. Call on the engine's main thread.
     */
    public static void answer(long requestCode, int error, String resultJson) {
        nativeCallback(requestCode, error, "", resultJson);
    }

    public static native void nativeCallback(
            long requestCode, int error, String unused, String resultJson);
}
