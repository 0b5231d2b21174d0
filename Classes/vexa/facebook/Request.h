// One call of the Facebook Graph API, made by the platform side on the game's behalf.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/RefVector.h"
#include "engine/base/Variant.h"
#include "vexa/facebook/GraphObject.h"
#include "vexa/facebook/GraphRequest.h"
#include "vexa/facebook/GraphScore.h"
#include "vexa/facebook/GraphUser.h"
#include "vexa/facebook/RequestImpl.h"

namespace vexa::facebook {

// A Graph path, parameters, a method and a completion. Build one with a factory, then
// `execute` it; the platform's JSON answer comes back through the bridge's native, parsed into
// a Graph object, and each factory's adapter turns it into what its caller expects. Errors are
// the platform's numbers, 0 meaning success, passed on unchanged. Main thread only.
class Request : public eng::Object {
  public:
    // Passed to the platform unchanged.
    enum Method : int { GET = 0, POST = 1, DELETE = 2 };
    // (error, the parsed answer); the answer lives until the autorelease pool drains.
    using Callback = std::function<void(int error, GraphObject* result)>;

    template <class Result>
    using ListCompletion = std::function<void(int error, const eng::RefVector<Result>& list)>;
    using UserCompletion = std::function<void(int error, GraphUser* user)>;
    using SuccessCompletion = std::function<void(int error, bool success)>;

    // Each makes the platform implementation (the Android bridge).
    Request();
    explicit Request(const std::string& graphPath);
    Request(const std::string& graphPath, const eng::VariantMap& params, Method method,
            const Callback& callback);
    ~Request() override;

    // New autoreleased requests; null when memory is exhausted.
    static Request* create(const std::string& graphPath);
    static Request* create(const std::string& graphPath, const eng::VariantMap& params,
                           Method method, const Callback& callback);

    // The factories: new autoreleased requests, not executed. Each sets a callback only for a
    // non-empty completion. On a non-zero error the completion gets null, an empty list or
    // false, with the error.
    // GET "me": the own user.
    static Request* requestForMe(const UserCompletion& completion);
    // GET "me/friends" with "fields": the users of the answer's "data" array.
    static Request* requestForFriends(const ListCompletion<GraphUser>& completion);
    // DELETE `graphPath` (an app request's id): success is error 0.
    static Request* requestForDelete(const std::string& graphPath,
                                     const SuccessCompletion& completion);
    // GET the active session's application id + "/scores": the scores of "data". An empty id
    // asserts "Request::requestForScores - check your code sir" and asks for "/scores".
    static Request* requestForScores(const ListCompletion<GraphScore>& completion);
    // GET "me/score": the scores of "data".
    static Request* requestForMyScore(const ListCompletion<GraphScore>& completion);
    // GET "me/apprequests" with "fields": the app requests of "data".
    static Request* requestForAppRequests(const ListCompletion<GraphRequest>& completion);
    // POST "me/scores" with "score" = the decimal text of `score`: success is error 0.
    static Request* requestForPostScore(long score, const SuccessCompletion& completion);

    const std::string& getGraphPath() const { return graphPath_; }
    const eng::VariantMap& getParams() const { return params_; }
    Method getMethod() const { return method_; }
    const Callback& getCallback() const { return callback_; }
    void setGraphPath(const std::string& graphPath) { graphPath_ = graphPath; }
    // Replaces the whole map.
    void setParams(const eng::VariantMap& params) { params_ = params; }
    void setMethod(Method method) { method_ = method; }
    void setCallback(const Callback& callback) { callback_ = callback; }

    // Sends the request with a completion that runs the callback, when set, and then lets the
    // request go: it stays in `_requests` (retained) until then, so an executed request needs no
    // owner; one whose answer never comes stays there for the rest of the run. Executing a
    // request that still waits asserts "Fix me" and sends it again with a new code: it then
    // waits twice, and each answer runs the callback once and lets one execution go. A request
    // that the platform rejects (a Java exception) gets no answer: it ends at once, before
    // `execute` returns, as a failed one (error -1).
    void execute();

    // The requests being executed, once per execution.
    static eng::RefVector<Request> _requests;

  private:
    // Removes one occurrence of `request` from `_requests`.
    static void finished(Request* request);

    Method method_ = GET;
    std::string graphPath_;
    eng::VariantMap params_;
    Callback callback_;
    std::unique_ptr<RequestImpl> impl_;
};

}  // namespace vexa::facebook
