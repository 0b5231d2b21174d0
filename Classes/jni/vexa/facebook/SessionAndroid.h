// The Android bridge of the Facebook session: the platform's Session class, looked up per call.
#pragma once

#include <string>
#include <vector>

#include "vexa/facebook/SessionImpl.h"

namespace vexa {
namespace jni {

// Calls the static methods of "com/vexa/facebook/Session", finding the class and the method by
// name at each call (the bridge cache serves only the permission arrays). Without a Java
// platform each call logs "SessionAndroid::<operation> - Java platform not ready" and does
// nothing. Main thread only.
class SessionAndroid : public vexa::facebook::SessionImpl {
  public:
    // Session.start().
    static void start();

    // Session.open(allowLoginUI, permissions, audience, behaviour).
    void open(bool allowLoginUI, const std::vector<std::string>& permissions,
              vexa::facebook::DefaultAudience audience,
              vexa::facebook::LoginBehavior behavior) override;
    // Session.close().
    void close() override;
    // Session.requestReadPermissions(permissions).
    void requestReadPermissions(const std::vector<std::string>& permissions) override;
    // Session.requestPublishPermissions(permissions).
    void requestPublishPermissions(const std::vector<std::string>& permissions) override;
};

}  // namespace jni
}  // namespace vexa
