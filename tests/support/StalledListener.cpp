// The full accept queue: a listening socket with backlog 0 and connections left unaccepted.
#include "support/StalledListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {
namespace {

// More than the kernel queues for a backlog of 0; a bound, never reached on Linux.
constexpr int kMostQueued = 16;
// Loopback completes a handshake at once; a SYN still unanswered after this was dropped.
constexpr int kHandshakeWaitMs = 200;

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

StalledListener::StalledListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 0) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    for (int attempt = 0; attempt < kMostQueued; ++attempt) {
        if (!connectsPromptly()) {
            stalled_ = true;
            return;
        }
    }
}

StalledListener::~StalledListener() {
    for (int fd : queued_) {
        ::close(fd);
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

std::string StalledListener::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

bool StalledListener::connectsPromptly() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return true;  // says nothing of the queue; the bound ends the attempts
    }
    sockaddr_in address = loopback(port_);
    int result = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    bool connected = result == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        connected = ::poll(&waiting, 1, kHandshakeWaitMs) == 1 &&
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    if (connected) {
        queued_.push_back(fd);  // stays open and unaccepted: it holds its place in the queue
    } else {
        ::close(fd);
    }
    return connected;
}

}  // namespace testing_support
