// The loopback backend that purchase tests validate against.
#pragma once

#include "support/TestBackend.h"

namespace jni_testing {

// While it lives: the main thread is the calling thread, the request layer points at a started
// loopback backend whose "/iap_validation" answers {"status":"OK"} unless scripted otherwise,
// and no purchase is pending at the start or left pending at the end. Make it in a test's
// set-up, after the JNI scope.
class ValidationBackend {
  public:
    static constexpr const char* kPath = "/iap_validation";

    ValidationBackend();
    ~ValidationBackend();
    ValidationBackend(const ValidationBackend&) = delete;
    ValidationBackend& operator=(const ValidationBackend&) = delete;

    testing_support::TestBackend& server() { return server_; }

  private:
    testing_support::TestBackend server_;
};

}  // namespace jni_testing
