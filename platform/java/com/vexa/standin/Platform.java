// Loading the game library into the stand-in platform, and restoring its default answers.
package com.vexa.standin;

import com.vexa.admob.AdMobManager;
import com.vexa.facebook.Dialog;
import com.vexa.utils.DeviceUtils;

public final class Platform {
    private Platform() {}

    /**
     * Loads the game library as the application does, so that its load hook runs and the
     * natives of these classes bind to it.
     */
    public static void loadGameLibrary(String path) {
        System.load(path);
    }

    /** Clears the recorder and gives every configurable answer its default again. */
    public static void reset() {
        Recorder.clear();
        DeviceUtils.setDeviceID(DeviceUtils.DEFAULT_DEVICE_ID);
        AdMobManager.setVideoAvailable(false);
        Dialog.setCanPresentShareDialog(false);
    }
}
