// The Graph-request bridge as at load.
#include "support/GraphRequests.h"

#include "jni/vexa/facebook/RequestAndroid.h"
#include "vexa/facebook/Request.h"

namespace testing_support {

void forgetGraphRequests() {
    vexa::jni::RequestAndroid::_requestCode = 0;
    vexa::jni::RequestAndroid::_callbacks.clear();
    vexa::facebook::Request::_requests.clear();
}

}  // namespace testing_support
