// Stand-in of the platform's device identifier.
package com.vexa.utils;

import com.vexa.standin.Recorder;

public final class DeviceUtils {
    public static final String DEFAULT_DEVICE_ID = "stand-in-device";
    private static String deviceID = DEFAULT_DEVICE_ID;

    private DeviceUtils() {}

    /** The answer of deviceID; null is allowed, to play a faulty platform. */
    public static synchronized void setDeviceID(String answer) {
        deviceID = answer;
    }

    public static synchronized String deviceID() {
        Recorder.record("com/vexa/utils/DeviceUtils", "deviceID");
        return deviceID;
    }
}
