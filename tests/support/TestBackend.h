// A real HTTP server on loopback for tests: scripted replies per method and path, requests
// recorded.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testing_support {

class TestCertificate;

// One request as the server received it.
struct RecordedRequest {
    std::string method;
    std::string path;   // as sent, without the query
    std::string query;  // the text after "?", "" when there is none
    // Name and value of each header line, sorted by name (the parser does not keep the order).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Value of the first header named `name` (any case); "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
    // The header names in the order of `headers`.
    std::vector<std::string> headerNames() const;
};

// What the server does with a request.
struct Reply {
    enum class Kind {
        Answer,          // send status, headers and body
        DropConnection,  // close the connection without a byte of reply
        NeverAnswer,     // hold the connection until the server stops
    };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Extra header lines of the reply, for example {"Location", "/elsewhere"}.
    std::vector<std::pair<std::string, std::string>> headers;
    // Wait before answering or dropping; cut short when the server stops.
    double delaySeconds = 0;

    static Reply json(int status, std::string body);
    static Reply text(int status, std::string body);
    static Reply dropConnection();
    static Reply neverAnswer();
};

// Listens on 127.0.0.1 on a free port and serves each connection on its own server thread.
// Unscripted routes get the default reply (404, empty body). Every request is recorded before
// it is answered. Scripting and reading are safe from any thread while the server runs.
class TestBackend {
  public:
    // Computes the reply from the request; runs on a server thread.
    using Handler = std::function<Reply(const RecordedRequest&)>;

    TestBackend();
    ~TestBackend();  // stops the server
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    // Starts plain HTTP; false when no port could be bound.
    bool start();
    // Starts HTTPS with a fresh certificate for 127.0.0.1 from an authority no client trusts: a
    // client that checks its peers must refuse it.
    bool startTls();
    // Starts HTTPS presenting `identity` (its certificate and key; the server keeps its own
    // references); false when it is not valid or no port could be bound.
    bool startTls(const TestCertificate& identity);
    // Releases the requests that never get an answer, then stops and joins the server. Safe to
    // call twice; start() may follow.
    void stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (or "https://..." after startTls()), without a trailing slash.
    std::string baseUrl() const;

    // Scripts `method` ("GET", "POST", "PUT" or "DELETE") on `path` (exact, without the query),
    // replacing an earlier script of the same route.
    void on(const std::string& method, const std::string& path, Reply reply);
    void on(const std::string& method, const std::string& path, Handler handler);
    void setDefaultReply(Reply reply);

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    void clearRequests();

  private:
    bool listen(std::unique_ptr<httplib::Server> server, const char* scheme);
    void serve(const httplib::Request& request, httplib::Response& response);
    Reply replyFor(const RecordedRequest& request);
    // Waits `seconds` (below 0: for ever) or until the server stops; returns whether it stops.
    bool waitUnlessStopping(double seconds);

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    Reply defaultReply_;
    std::vector<RecordedRequest> requests_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::string scheme_ = "http";
};

}  // namespace testing_support
