// Coin packs bought through the store and validated by the backend, and their coin counts.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Variant.h"

// Static functions only; main thread only. Each purchase operation forwards to its Android
// variant; the "IOS" and "OSX" variants belong to other platforms, do nothing and are called by
// nothing.
class IAPManager {
  public:
    // Receives the purchase data text exactly as the platform gave it and whether the purchase
    // counts.
    using Completion = std::function<void(std::string purchaseData, bool validated)>;

    IAPManager() = delete;

    // Buys the pack `productId` at `price` (the shown price without its "$", "0.99"). The
    // completion (when set) runs once, later, on the main thread: with true only when the
    // backend validated the purchase ("status" "OK" from POST "/iap_validation"); with false
    // at once when the platform reported failure without data, or when the call cannot reach
    // the platform. A platform that never answers leaves the purchase pending: there is no
    // time-out. Start no second purchase while one is pending (see vexa::jni::IAPAndroid).
    static void buyProduct(std::string productId, std::string price, Completion completion);
    // Wraps the completion with the backend validation and hands it to the Android bridge.
    static void buyProductAndroid(std::string productId, std::string price, Completion completion);
    static void buyProductIOS(std::string productId, std::string price, Completion completion);
    static void buyProductOSX(std::string productId, Completion completion);

    // Stores each pack size of the login reply's "coins_packs" map (product id to coins)
    // enciphered under its product id, as decimal text. Numbers are truncated to whole coins
    // (one beyond the int range is held at its end), texts read by their leading number, other
    // kinds as 0. Packs the map does not name keep what they had.
    static void updatePackCosts(const eng::VariantMap& packs);
    // The stored coin count of the pack: 0 before any login reply named it, or when its value
    // cannot be read.
    static int getPackCoinsCount(const std::string& productId);
};
