// The loopback server: cpp-httplib with catch-all routes that record, then act on the script.
#include "support/TestBackend.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <strings.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "support/TestAuthority.h"

namespace testing_support {
namespace {

// Runs an HTTP or HTTPS server on a loopback port and answers from a table of scripted routes.
// listen() binds the port, starts the listening thread and waits for it to run; each request then
// passes through serve(), which records it, picks a reply, waits out the delay and answers or
// drops. Server threads and the test share the routes, the default reply, the records and the
// stopping flag under mutex_. stop() raises that flag and wakes waiting handlers before joining,
// since a handler held for ever would block the join.
constexpr const char* kHost = "127.0.0.1";
// Pseudo-headers the parser adds for the connection's addresses.
constexpr const char* kPseudoHeaders[] = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};

bool isPseudoHeader(const std::string& name) {
    return std::any_of(std::begin(kPseudoHeaders), std::end(kPseudoHeaders),
                       [&name](const char* pseudo) { return name == pseudo; });
}

int portOf(const sockaddr_storage& address) {
    // The server listens on IPv4 only; -1 matches no real port, so other socket families are
    // passed over.
    if (address.ss_family != AF_INET) {
        return -1;
    }
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

// The server's end of the connection from `remotePort` to `localPort`. cpp-httplib does not
// hand its sockets to handlers, so the open descriptors are searched.
int connectionSocket(int localPort, int remotePort) {
    // With an error code, a folder that cannot be opened gives an empty loop and not an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        // Fails for descriptors that are not sockets, such as files and pipes; getpeername below
        // also rules out sockets without a peer, such as the listening one.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) {
            continue;
        }
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) {
            continue;
        }
        // The client's socket may be open in this same process with the ports swapped. With the
        // server on 8080 and the client on 50000, only the server's end has local 8080 and peer
        // 50000.
        if (portOf(local) == localPort && portOf(peer) == remotePort) {
            return fd;
        }
    }
    return -1;
}

RecordedRequest record(const httplib::Request& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    // "/a?x=1" splits into "/a" and "x=1". Without a "?", `mark` is npos and the first substr
    // takes the whole target.
    std::size_t mark = request.target.find('?');
    recorded.path = request.target.substr(0, mark);
    recorded.query = mark == std::string::npos ? "" : request.target.substr(mark + 1);
    for (const auto& [name, value] : request.headers) {
        if (!isPseudoHeader(name)) {
            recorded.headers.emplace_back(name, value);
        }
    }
    recorded.body = request.body;
    return recorded;
}

}  // namespace

// An absent header and one with an empty value both give ""; hasHeader() tells them apart.
std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return "";
}

bool RecordedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&name](const auto& header) {
        return strcasecmp(header.first.c_str(), name.c_str()) == 0;
    });
}

std::vector<std::string> RecordedRequest::headerNames() const {
    std::vector<std::string> names;
    for (const auto& header : headers) {
        names.push_back(header.first);
    }
    return names;
}

Reply Reply::json(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply Reply::text(int status, std::string body) {
    Reply reply = json(status, std::move(body));
    reply.contentType = "text/plain";
    return reply;
}

Reply Reply::dropConnection() {
    Reply reply;
    reply.kind = Kind::DropConnection;
    return reply;
}

Reply Reply::neverAnswer() {
    Reply reply;
    reply.kind = Kind::NeverAnswer;
    return reply;
}

TestBackend::TestBackend() {
    defaultReply_ = Reply::text(404, "");
}

TestBackend::~TestBackend() {
    stop();
}

bool TestBackend::start() {
    return listen(std::make_unique<httplib::Server>(), "http");
}

bool TestBackend::startTls() {
    // The authority and certificate are temporaries that live until this call returns; the running
    // server relies on its own references after that.
    return startTls(TestAuthority("Nobody's Authority").issue("IP:127.0.0.1"));
}

bool TestBackend::startTls(const TestCertificate& identity) {
    if (!identity.isValid()) {
        return false;
    }
    auto server = std::make_unique<httplib::SSLServer>(identity.certificate(), identity.key());
    if (!server->is_valid()) {
        return false;
    }
    return listen(std::move(server), "https");
}

bool TestBackend::listen(std::unique_ptr<httplib::Server> server, const char* scheme) {
    // Ends an earlier server first, so its thread is joined before server_ and thread_ are
    // replaced.
    stop();
    {
        // stop() leaves the flag raised even when nothing was running; unless it is lowered here,
        // every request would be dropped.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
    }
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    // The patterns match every path, so unscripted requests also reach serve() and are recorded
    // before they get the default reply.
    server->Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);
    // Short keep-alive waits, so that stop() does not wait for idle connections.
    server->set_keep_alive_timeout(1);
    // Binding happens here and not on the thread, so the port is known, and a failure reported,
    // before anything is started.
    port_ = server->bind_to_any_port(kHost);
    if (port_ <= 0) {
        port_ = 0;
        return false;
    }
    scheme_ = scheme;
    server_ = std::move(server);
    // The thread holds a plain pointer, which stays valid because stop() joins it before
    // destroying the server.
    thread_ = std::thread([listening = server_.get()] { listening->listen_after_bind(); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The new thread may not have reached its loop yet; polls each millisecond for up to five
    // seconds.
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server_->is_running();
}

void TestBackend::stop() {
    {
        // Set under the lock so that a handler between testing the flag and going to sleep cannot
        // miss the notification.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // Reached on a second call, or when no server was ever started.
    if (server_ == nullptr) {
        return;
    }
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
    server_.reset();
}

std::string TestBackend::baseUrl() const {
    return scheme_ + "://" + kHost + ":" + std::to_string(port_);
}

void TestBackend::on(const std::string& method, const std::string& path, Reply reply) {
    // Wraps the fixed reply in a handler, so the route table holds one kind of entry; each request
    // gets its own copy.
    on(method, path, [reply](const RecordedRequest&) { return reply; });
}

void TestBackend::on(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[{method, path}] = std::move(handler);
}

void TestBackend::setDefaultReply(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    defaultReply_ = std::move(reply);
}

std::vector<RecordedRequest> TestBackend::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy made under the lock, so the caller can walk it while server threads add more.
    return requests_;
}

std::size_t TestBackend::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

void TestBackend::clearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

Reply TestBackend::replyFor(const RecordedRequest& request) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        auto route = routes_.find({request.method, request.path});
        if (route == routes_.end()) {
            return defaultReply_;
        }
        // Copied, so on() can replace the route while this handler is still running.
        handler = route->second;
    }
    // Outside the lock: a handler may read the backend.
    return handler(request);
}

bool TestBackend::waitUnlessStopping(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Tested before sleeping and after each wake-up, so a delay of 0 returns at once and a
    // spurious wake-up does not end the wait early.
    auto isStopping = [this] { return stopping_; };
    if (seconds < 0) {
        stopped_.wait(lock, isStopping);
    } else {
        stopped_.wait_for(lock, std::chrono::duration<double>(seconds), isStopping);
    }
    return stopping_;
}

void TestBackend::serve(const httplib::Request& request, httplib::Response& response) {
    Reply reply = replyFor(record(request));
    bool never = reply.kind == Reply::Kind::NeverAnswer;
    // NeverAnswer waits without limit, so it gets past this line only when the server stops and
    // then always takes the drop branch below. An ordinary reply whose delay is cut short by
    // stopping is dropped too.
    bool stopping = waitUnlessStopping(never ? -1.0 : reply.delaySeconds);
    if (stopping || reply.kind == Reply::Kind::DropConnection) {
        // Shut down, not closed: the server still owns the descriptor and closes it later.
        shutdown(connectionSocket(request.local_port, request.remote_port), SHUT_RDWR);
        return;
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) {
        response.set_header(name, value);
    }
    response.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace testing_support
