// Quiet whole-file reads and crash-safe replacing writes, shared by the platform services and
// the resource caches.
#pragma once

#include <cstddef>
#include <string>

namespace eng {
namespace fileio {

// What tells one version of a file from another without reading it: a file replaced or
// rewritten gets another stamp. The stamp of a file that cannot be examined is `missing`.
struct FileStamp {
    long long device = 0;
    long long inode = 0;
    long long size = -1;
    long long modifiedNanos = 0;

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedNanos == other.modifiedNanos;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
    bool missing() const { return size < 0; }
};

// The stamp of the file at `path` now.
FileStamp stampOf(const std::string& path);

// Reads the regular file at `path` whole into `contents`. Returns 0, or the errno of the
// failure (ENOENT for a missing file, EISDIR for a directory); logs nothing, so each caller
// reports the failure in its own words. `stamp`, when given, gets the stamp of what was read.
int readWhole(const std::string& path, std::string& contents, FileStamp* stamp = nullptr);

// Replaces the file at `path` with `size` bytes so that a crash at any moment leaves either the
// old file or the new one, never a mix: the bytes go to `path` + ".tmp", which is synced to disk
// and renamed over `path`. A stray temporary file left by an earlier crash is discarded first.
// A newly created file gets `mode` less the process umask. Returns 0 or the errno of the failure;
// on failure `path` is untouched and the temporary file is removed. Logs nothing.
int writeAtomically(const std::string& path, const void* data, std::size_t size, unsigned mode);

// The suffix of the temporary file `writeAtomically` writes beside its target.
inline const char* temporarySuffix() {
    return ".tmp";
}

}  // namespace fileio
}  // namespace eng
