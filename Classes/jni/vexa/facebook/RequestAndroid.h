// The Android bridge of Graph requests: request codes matched to the platform's answers.
#pragma once

#include <functional>
#include <string>

#include "jni/vexa/facebook/PendingCompletions.h"
#include "vexa/facebook/RequestImpl.h"

namespace vexa {
namespace jni {

// Calls "com/vexa/facebook/Request".request(code, graph path, params Bundle, method) through the
// bridge cache. Codes count from 1 in this bridge alone; the platform hands the code back
// through Request.nativeCallback. A completion is kept under its code until that answer; a code
// never issued, already answered or issued without completion is ignored. Without a Java
// platform the request is not sent, but its code is issued and its completion kept as usual.
// A request that the platform rejects (a Java exception) is never answered: its completion
// runs at once, before `execute` returns, with kCallNotSentError and a Graph object of null.
// Main thread only.
class RequestAndroid : public vexa::facebook::RequestImpl {
  public:
    using Completion = std::function<void(int, vexa::facebook::GraphObject*)>;

    // Logs "RequestAndroid::execute - executing request #<code>...", issues the next code,
    // keeps a non-empty `completion` under it and sends the request.
    void execute(vexa::facebook::Request* request, const Completion& completion) override;

    // The platform's answer for `code`: logs the error and the JSON text, then, when a
    // completion waits under the code, forgets it and runs it with the error and a new
    // autoreleased Graph object of the parsed answer (holding null for text that is not JSON).
    static void onCallback(RequestCode code, int error, const std::string& resultJson);

    // The last code issued (0 at load).
    static RequestCode _requestCode;
    static PendingCompletions<Completion> _callbacks;
};

}  // namespace jni
}  // namespace vexa
