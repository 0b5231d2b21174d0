// Stand-in of the platform's web dialogs.
package com.vexa.facebook;

import android.os.Bundle;
import com.vexa.standin.Recorder;

public final class WebDialog {
    private WebDialog() {}

    /** Records the dialog; its answer comes later, through {@link #answer}. */
    public static void show(long requestCode, String dialog, Bundle parameters) {
        Recorder.record("com/vexa/facebook/WebDialog", "show", requestCode, dialog, parameters);
    }

    /**
     * Ends the web dialog shown with {@code requestCode} as the platform does, with the Graph
     * dialog's JSON answer (never null). Call on the engine's main thread.
     */
    public static void answer(long requestCode, int error, String resultJson) {
        nativeCompleteAppRequest(requestCode, error, "", resultJson);
    }

    public static native void nativeCompleteAppRequest(
            long requestCode, int error, String unused, String resultJson);
}
