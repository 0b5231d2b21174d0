// Stand-in of the platform's Graph requests.
package com.vexa.facebook;

import android.os.Bundle;
import com.vexa.standin.Recorder;

public final class Request {
    private Request() {}

    public static void request(long requestCode, String graphPath, Bundle parameters, int method) {
        Recorder.record("com/vexa/facebook/Request", "request", requestCode, graphPath, parameters,
                method);
    }

    public static native void nativeCallback(
            long requestCode, int error, String unused, String resultJson);
}
