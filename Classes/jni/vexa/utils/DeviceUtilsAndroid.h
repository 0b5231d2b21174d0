// The Android bridge of the device identifier.
#pragma once

#include <string>

// Calls "com/vexa/utils/DeviceUtils" through the bridge cache. Main thread only.
class DeviceUtilsAndroid {
  public:
    DeviceUtilsAndroid() = delete;

    // The text of the platform's answer; empty when it cannot be asked or answers null.
    static std::string deviceID();
};
