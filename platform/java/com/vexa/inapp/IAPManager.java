// Stand-in of the platform's store billing.
package com.vexa.inapp;

import com.vexa.standin.Recorder;

public final class IAPManager {
    private IAPManager() {}

    /** Records the purchase; its result comes later, through {@link #settlePurchase}. */
    public static void buyProduct(String productId, String price) {
        Recorder.record("com/vexa/inapp/IAPManager", "buyProduct", productId, price);
    }

    /**
     * Ends the purchase as the store would: hands {@code purchaseData} (the receipt, "|||" and
     * the signature; null when the store gave none) and {@code error} (0 for success) to the
     * native, on the calling thread, which must be the engine's main thread.
     */
    public static void settlePurchase(String purchaseData, int error) {
        nativeBuyCallback(purchaseData, error);
    }

    /** {@code purchaseData} may be null. */
    public static native void nativeBuyCallback(String purchaseData, int error);
}
