// Purchases through the platform's IAPManager, and its native report of the result.
#include "jni/vexa/inapp/IAPAndroid.h"

#include <jni.h>

#include <utility>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"

namespace vexa {
namespace jni {

IAPAndroid::BuyCallback IAPAndroid::_currentBuyCallback;

void IAPAndroid::buyProduct(const std::string& productId, const std::string& price,
                            const BuyCallback& completion) {
    if (_currentBuyCallback)
        eng::log("IAPAndroid::buyProduct - possible bug");
    _currentBuyCallback = completion;
    JavaCall call("IAPAndroid::buyProduct", Helper::jIAPClassID, Helper::jIAPBuyMethodID);
    if (!call.callVoid(call.string(productId), call.string(price)))
        onBuyComplete(std::string(), kCallNotSentError);
}

void IAPAndroid::onBuyComplete(const std::string& purchaseData, int error) {
    // Taken out before it runs: the slot is free for a purchase the completion starts, and
    // the completion is not destroyed while it runs.
    BuyCallback completion = std::move(_currentBuyCallback);
    _currentBuyCallback = nullptr;
    if (completion)
        completion(purchaseData, error == 0);
}

}  // namespace jni
}  // namespace vexa

// Called by the platform side on the engine's main thread, once per purchase; the data is null
// when the store gave none.
extern "C" JNIEXPORT void JNICALL Java_com_vexa_inapp_IAPManager_nativeBuyCallback(
    JNIEnv* env, jclass /*iapClass*/, jstring purchaseData, jint error) {
    vexa::jni::IAPAndroid::onBuyComplete(vexa::jni::Helper::jString2String(env, purchaseData),
                                         error);
}
