// Files of the in-house library: paths in the writable folder, folders and whole files.
#pragma once

#include <string>

namespace vexa::utils {

// Static functions only, over the engine's file utilities. Paths are used as given: callers
// build them from names they trust. Main thread only.
class FileUtils {
  public:
    FileUtils() = delete;

    // The engine's full path of a packaged file (its search-path lookup); "" when not found.
    static std::string getResourcePath(const std::string& name);
    // The writable folder, "/" and `name`. The folder already ends with "/", so the path holds
    // "//" there, which the file system reads as one. Nothing checks that the file exists.
    static std::string getDocumentPath(const std::string& name);
    // Creates the folder `name` in the writable folder, for its owner only. True only when it
    // was created: an existing folder, or a missing parent, gives false.
    static bool createDirectory(const std::string& name);
    // The engine's file-existence test.
    static bool isFileExist(const std::string& path);

    // Writes exactly `length` bytes to `path`, creating or truncating the file. False, with one
    // log line, when the file cannot be opened ("failed to create", also for a negative length)
    // or the bytes do not all reach it ("something wrong when write").
    static bool createFile(const char* bytes, long length, const std::string& path);
    // The same for a text up to its terminating zero.
    static bool createFile(const char* text, const std::string& path);
};

}  // namespace vexa::utils
