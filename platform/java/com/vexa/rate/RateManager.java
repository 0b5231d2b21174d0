// Stand-in of the platform's store-rating prompt.
package com.vexa.rate;

import com.vexa.standin.Recorder;

public final class RateManager {
    private RateManager() {}

    public static void rate() {
        Recorder.record("com/vexa/rate/RateManager", "rate");
    }
}
