// The device identifier through the platform's DeviceUtils.
#include "jni/vexa/utils/DeviceUtilsAndroid.h"

#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"

// Asks the platform for the identifier through one cached static call; the result is empty when
// that call fails or answers null.
std::string DeviceUtilsAndroid::deviceID() {
    vexa::jni::JavaCall call("DeviceUtilsAndroid::deviceID", vexa::jni::Helper::jDeviceUtilsClassID,
                             vexa::jni::Helper::jDeviceUtilsIDMethodID);
    return call.callString();
}
