// Quiet whole-file reads and crash-safe replacing writes, shared by the platform services.
#pragma once

#include <cstddef>
#include <string>

namespace eng {
namespace fileio {

// Reads the regular file at `path` whole into `contents`. Returns 0, or the errno of the
// failure (ENOENT for a missing file, EISDIR for a directory); logs nothing, so each caller
// reports the failure in its own words.
int readWhole(const std::string& path, std::string& contents);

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
