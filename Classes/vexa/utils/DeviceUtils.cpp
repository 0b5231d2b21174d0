// The device identifier: the facade forwards to the Android bridge.
#include "vexa/utils/DeviceUtils.h"

#include "jni/vexa/utils/DeviceUtilsAndroid.h"

std::string DeviceUtils::deviceID() {
    return DeviceUtilsAndroid::deviceID();
}
