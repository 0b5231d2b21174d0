// Stand-in of the platform's native share dialogs.
package com.vexa.facebook;

import android.os.Bundle;
import com.vexa.standin.Recorder;

public final class Dialog {
    private static final String PATH = "com/vexa/facebook/Dialog";
    private static boolean canPresent;

    private Dialog() {}

    /** The answer of canPresentShareDialog; false by default. */
    public static synchronized void setCanPresentShareDialog(boolean answer) {
        canPresent = answer;
    }

    public static synchronized boolean canPresentShareDialog() {
        Recorder.record(PATH, "canPresentShareDialog");
        return canPresent;
    }

    /** Records the share dialog; its answer comes later, through {@link #answer}. */
    public static void presentShareDialog(long requestCode, Bundle parameters) {
        Recorder.record(PATH, "presentShareDialog", requestCode, parameters);
    }

    public static void presentShareOpenGraphActionDialog(long requestCode, Bundle parameters) {
        Recorder.record(PATH, "presentShareOpenGraphActionDialog", requestCode, parameters);
    }

    /**
     * Ends the share dialog presented with {@code requestCode} as the platform does, with texts
     * that are never null. Call on the engine's main thread.
     */
    public static void answer(long requestCode, boolean didCancel, String completionGesture,
            String postId, int error) {
        nativeCompleteDialog(requestCode, didCancel, completionGesture, postId, error);
    }

    public static native void nativeCompleteDialog(long requestCode, boolean didCancel,
            String completionGesture, String postId, int error);
}
