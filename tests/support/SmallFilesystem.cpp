// The tmpfs in a private mount namespace, and its filler file.
#include "support/SmallFilesystem.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace testing_support {
namespace {

const char* const kFillerName = ".filler";

// Reads errno, so it has to be called straight after the failed call, before another one can
// overwrite it.
std::string failure(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Writes `chunk` bytes at a time until the first failure; its errno.
int writeUntilFailure(int fd, std::size_t chunk) {
    const std::vector<char> bytes(chunk, 'f');
    for (;;) {
        // A short write is no failure: the loop goes on, and the next write reports the error. An
        // interrupted write is simply tried again.
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return errno;
        }
    }
}

}  // namespace

SmallFilesystem::SmallFilesystem(std::string folder, std::size_t bytes)
    : folder_(std::move(folder)) {
    // Drops one trailing slash, so "/tmp/x/" and "/tmp/x" both give the filler "/tmp/x/.filler".
    if (!folder_.empty() && folder_.back() == '/') {
        folder_.pop_back();
    }
    filler_ = folder_ + "/" + kFillerName;
    if (::geteuid() != 0) {
        reason_ = "mounting a small tmpfs needs root";
        return;
    }
    if (::unshare(CLONE_NEWNS) != 0) {
        reason_ = failure("cannot make a mount namespace");
        return;
    }
    // A new namespace copies the propagation of the old mounts. Where "/" is shared, the tmpfs
    // would also appear outside, so every mount is made private before mounting.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        reason_ = failure("cannot make the mounts private");
        return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        reason_ = failure("cannot mount a tmpfs");
        return;
    }
    // Set only after all steps succeeded, so the destructor never detaches a mount that is not its
    // own.
    mounted_ = true;
}

SmallFilesystem::~SmallFilesystem() {
    if (mounted_) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}

bool SmallFilesystem::fill(std::size_t leaveFree) {
    // Appending lets a repeated fill go on from the end of the filler an earlier one left.
    int fd = ::open(filler_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        // With no room even to create the filler, the space already counts as run out.
        return errno == ENOSPC;
    }
    // Large writes first; single bytes then take what a short write left.
    bool full = writeUntilFailure(fd, 64 * 1024) == ENOSPC && writeUntilFailure(fd, 1) == ENOSPC;
    struct stat status {};
    if (full && leaveFree > 0 && ::fstat(fd, &status) == 0) {
        // A filler of 1048576 bytes with leaveFree 4096 is cut to 1044480; one no larger than
        // leaveFree is cut to 0, never to a negative length.
        off_t kept = status.st_size > static_cast<off_t>(leaveFree)
                         ? status.st_size - static_cast<off_t>(leaveFree)
                         : 0;
        full = ::ftruncate(fd, kept) == 0;
    }
    ::close(fd);
    return full;
}

// fill has closed its descriptor by now, so removing the name frees the space at once. Without a
// filler the call changes nothing.
void SmallFilesystem::release() {
    ::unlink(filler_.c_str());
}

}  // namespace testing_support
