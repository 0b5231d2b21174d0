// Stand-in of the platform's store billing.
package com.vexa.inapp;

import com.vexa.standin.Recorder;

public final class IAPManager {
    private IAPManager() {}

    public static void buyProduct(String productId, String price) {
        Recorder.record("com/vexa/inapp/IAPManager", "buyProduct", productId, price);
    }

    /** {@code purchaseData} may be null. */
    public static native void nativeBuyCallback(String purchaseData, int error);
}
