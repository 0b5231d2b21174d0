// The engine's asynchronous HTTP client: one network thread, requests in order, main-thread
// replies.
#pragma once

#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/HttpRequest.h"

namespace eng {

class CurlTransfer;

// Requests are performed one at a time, in the order sent, on the client's own thread with
// libcurl. Every response goes through MainThread::post, so its callback runs on the main thread
// when the frame loop (or a test) drains that queue, never on the network thread: one a frame
// (a main-thread drain) in the order the requests were sent, so that replies arriving together
// spread their work over frames.
//
// What goes on the wire: the request line; libcurl's "Host" and "Accept: */*" lines; for POST
// and PUT a "Content-Length" line and the body; then exactly the request's header lines. libcurl's
// default form content type and its "Expect: 100-continue" are suppressed unless the request
// names those headers itself. GET and DELETE send no body even when one is set. Redirects are not
// followed. HTTPS peers and host names are always verified, against the system's certificate
// authorities and those of the extra authority file when one is set. Only http and https
// addresses are accepted. Each request opens a fresh connection.
//
// Everything here is main-thread only.
class HttpClient {
  public:
    static constexpr double kDefaultConnectTimeout = 10.0;
    static constexpr double kDefaultReadTimeout = 30.0;

    // The client, created (with its thread) on the first call.
    static HttpClient& instance();
    // Stops the thread and joins it: the request in flight is interrupted, and it and every
    // queued request are dropped without callbacks, as are responses already posted to the main
    // thread but not yet delivered. The next instance() starts afresh with default time-outs.
    static void destroyInstance();

    // Queues `request`, retained until its callback has run. The request's fields are copied
    // now. A request of type UNKNOWN is not performed: it gets a response with code 0.
    void send(HttpRequest* request);

    // Longest wait for the connection (TCP and TLS), in seconds; for requests sent afterwards.
    // Values not above 0 are ignored.
    void setTimeoutForConnect(double seconds);
    double getTimeoutForConnect() const { return connectTimeout_; }
    // Longest time for the whole exchange, connection included, in seconds; for requests sent
    // afterwards, so that a server that never answers cannot hold up the queue. Values not
    // above 0 are ignored.
    void setTimeoutForRead(double seconds);
    double getTimeoutForRead() const { return readTimeout_; }

    // A PEM file of certificate authorities that HTTPS peers may also be signed by, besides the
    // system's; "" for the system's alone. Starts as the build setting GAME_EXTRA_CA_FILE ("" by
    // default); for requests sent afterwards. The file is read for each HTTPS request: when it
    // cannot be read or holds no certificate, the request fails (code -77) rather than going on
    // without it.
    void setExtraCertificateAuthorities(const std::string& pemFile);
    const std::string& getExtraCertificateAuthorities() const { return extraAuthorityFile_; }

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

  private:
    struct Job;
    struct Answer;

    HttpClient();
    ~HttpClient();
    void workLoop();
    // Main thread: delivers the oldest answer, or waits for the next frame when this frame has
    // had one.
    void deliverNext();
    void postDelivery();

    double connectTimeout_ = kDefaultConnectTimeout;
    double readTimeout_ = kDefaultReadTimeout;
    std::string extraAuthorityFile_;
    std::unique_ptr<CurlTransfer> transfer_;
    // Cleared when the client goes, so that responses still queued for the main thread drop.
    std::shared_ptr<bool> alive_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::list<Job> jobs_;        // the front one is in flight; a list, as Job is incomplete here
    std::list<Answer> answers_;  // performed, oldest first, waiting for the main thread
    unsigned long lastDeliveryDrain_ = 0;  // main thread only
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace eng
