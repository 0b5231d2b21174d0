// Stand-in of the platform's web dialogs.
package com.vexa.facebook;

import android.os.Bundle;
import com.vexa.standin.Recorder;

public final class WebDialog {
    private WebDialog() {}

    public static void show(long requestCode, String dialog, Bundle parameters) {
        Recorder.record("com/vexa/facebook/WebDialog", "show", requestCode, dialog, parameters);
    }

    public static native void nativeCompleteAppRequest(
            long requestCode, int error, String unused, String resultJson);
}
