// The Android bridge of the store's coin-pack purchases, with the one pending completion.
#pragma once

#include <functional>
#include <string>

namespace vexa {
namespace jni {

// Calls "com/vexa/inapp/IAPManager" through the bridge cache. Main thread only.
class IAPAndroid {
  public:
    // Receives the purchase data text and whether the platform reported success.
    using BuyCallback = std::function<void(std::string, bool)>;

    IAPAndroid() = delete;

    // Puts `completion` into `_currentBuyCallback` and asks the platform to buy `productId` at
    // `price` (the price text without its currency sign). A completion still pending is
    // replaced, with the log line "IAPAndroid::buyProduct - possible bug": the earlier
    // purchase's result then goes to the new completion. When the call cannot reach the
    // platform (no Java machine, the bridge cache unfilled, or the platform threw), no result
    // can ever come, so the completion runs at once with ("", false) before this returns.
    static void buyProduct(const std::string& productId, const std::string& price,
                           const BuyCallback& completion);
    // The platform's result: empties the slot, then runs the completion it held (when one was
    // pending) with (purchaseData, error == 0). A completion that starts the next purchase
    // therefore keeps that one pending.
    static void onBuyComplete(const std::string& purchaseData, int error);

    static BuyCallback _currentBuyCallback;
};

}  // namespace jni
}  // namespace vexa
