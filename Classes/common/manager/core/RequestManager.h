// The one road to the backend: JSON requests through the engine's HTTP client.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Variant.h"

// The backend's base address without a trailing slash, a build-time setting (QN_HOST_BASE_URL).
extern const char* const QNHostBaseURL;

// Stored and passed as plain integers; the same numbers as the engine's request types.
enum class RequestMethod : int { GET = 0, POST = 1, PUT = 2, DELETE = 3 };

// The process-wide request layer: made on the first getInstance() and never freed. It does no
// retries and has no time-out of its own: the engine's HTTP client queues the requests, performs
// them one at a time in order and bounds each one's time. Main thread only.
class RequestManager : public eng::Object {
  public:
    // Receives the reply map and the HTTP code. The map is never null and belongs to the layer:
    // it is destroyed as soon as the callback returns, so copy what you keep.
    using ResponseCallback = std::function<void(const eng::VariantMap* reply, int code)>;

    static RequestManager* getInstance();
    bool init() { return true; }

    // Sends `method` to the base address followed by `path` (which starts with "/") and returns
    // at once. While a session token is stored (AuthManager::getAuthToken, which drops one that
    // cannot be sent) the request carries exactly one header line, "session-token:<token>", and
    // otherwise none. Only POST sends `body`, up to its first zero byte; the other methods send
    // no body even when one is given.
    //
    // The callback runs later on the main thread, once per request, with:
    // - a code below 1 (the client's transport failure: refused, timed out, TLS, reply too big)
    //   and an empty map; "Http: Error: <the client's error text>" goes to standard output;
    // - a code of 400 or more and an empty map, whatever the body;
    // - a code from 1 to 399 and the members of the reply's top-level object (none when the
    //   top level is not an object);
    // - 999 and an empty map when a reply with a code from 1 to 399 is not JSON (or nests
    //   deeper than the JSON reader allows).
    // Only a shutdown of the engine's HTTP client drops a request without its callback.
    void jsonRequest(const char* path, RequestMethod method, const std::string& body,
                     const ResponseCallback& callback);

    // Where requests go: QNHostBaseURL unless set. Tests point it at their loopback backend;
    // "" goes back to QNHostBaseURL.
    void setBaseURL(const std::string& url);
    const std::string& getBaseURL() const { return baseURL_; }

  private:
    RequestManager();

    std::string baseURL_;
};
