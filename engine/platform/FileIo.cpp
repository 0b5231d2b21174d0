// POSIX implementation of the quiet reads and the atomic replacing writes.
#include "engine/platform/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/WaitCounters.h"

namespace eng {
namespace fileio {
namespace {

const char* const kTemporarySuffix = ".tmp";

// Closes the descriptor on every way out of a function.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the errno of a failed close (which can carry a deferred write error).
    int closeNow() {
        int result = ::close(fd_) == 0 ? 0 : errno;
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// fsync, counted as a wait of the main thread.
int syncToDisk(int fd) {
    ScopedWaitTimer timer(&WaitCounters::syncNanos, &WaitCounters::fsyncs);
    return ::fsync(fd);
}

std::string parentFolder(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be synced is not worth failing over.
void syncFolder(const std::string& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        syncToDisk(fd.get());
    }
}

int writeTemporary(const std::string& temporary, const void* data, std::size_t size,
                   unsigned mode) {
    // O_EXCL after the unlink: the file is ours and fresh, so `mode` applies even when a stray
    // temporary with other permissions was lying there.
    ::unlink(temporary.c_str());
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                         static_cast<mode_t>(mode)));
    if (fd.get() < 0) {
        return errno;
    }
    int error = writeAll(fd.get(), static_cast<const char*>(data), size);
    if (error == 0 && syncToDisk(fd.get()) != 0) {
        error = errno;
    }
    int closeError = fd.closeNow();
    return error != 0 ? error : closeError;
}

FileStamp stampOfStatus(const struct stat& status) {
    FileStamp stamp;
    stamp.device = static_cast<long long>(status.st_dev);
    stamp.inode = static_cast<long long>(status.st_ino);
    stamp.size = static_cast<long long>(status.st_size);
    stamp.modifiedNanos = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL +
                          static_cast<long long>(status.st_mtim.tv_nsec);
    return stamp;
}

}  // namespace

FileStamp stampOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? stampOfStatus(status) : FileStamp{};
}

int readWhole(const std::string& path, std::string& contents, FileStamp* stamp) {
    ScopedWaitTimer timer(&WaitCounters::readNanos, &WaitCounters::fileReads);
    contents.clear();
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return errno;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return errno;
    }
    if (S_ISDIR(status.st_mode)) {
        return EISDIR;
    }
    if (stamp != nullptr) {
        *stamp = stampOfStatus(status);
    }
    if (status.st_size > 0) {
        contents.reserve(static_cast<std::size_t>(status.st_size));
    }
    char buffer[16384];
    for (;;) {
        ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) {
            return 0;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            int error = errno;
            contents.clear();
            return error;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

int writeAtomically(const std::string& path, const void* data, std::size_t size, unsigned mode) {
    countMainThreadWait(&WaitCounters::fileWrites, 1);
    const std::string temporary = path + kTemporarySuffix;
    int error = writeTemporary(temporary, data, size, mode);
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolder(parentFolder(path));
    return 0;
}

}  // namespace fileio
}  // namespace eng
