// The store-rating prompt through the platform's RateManager.
#include "jni/vexa/rate/RateManagerAndroid.h"

#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"

namespace vexa {
namespace jni {

void RateManagerAndroid::rate() {
    JavaCall call("RateManagerAndroid::rate", Helper::jRateManagerClassID,
                  Helper::jRateManagerRateMethodID);
    call.callVoid();
}

}  // namespace jni
}  // namespace vexa
