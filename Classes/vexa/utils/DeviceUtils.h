// The device identifier that the platform side gives.
#pragma once

#include <string>

// Static functions only. Main thread only.
class DeviceUtils {
  public:
    DeviceUtils() = delete;

    // The platform's identifier of this device; empty when the platform cannot be asked.
    static std::string deviceID();
};
