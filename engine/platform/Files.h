// The process's file utilities: the writable folder, the resource search paths and whole-file I/O.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// One process-wide object (`Files::instance()`). Its settings may be read from the image-loading
// thread, so they are guarded; the file operations themselves hold no state.
//
// Paths handed to the read, write and folder operations are used literally: nothing is
// sanitised, callers build the paths they mean. Folder settings are kept with one trailing "/".
class Files {
  public:
    static Files& instance();

    // The folder where the game keeps its own files, always ending with "/". Unless set, it is
    // "voyage-patience/" under $XDG_DATA_HOME, or under ~/.local/share; the folder (with its
    // parents) is created when first asked for.
    std::string writablePath();
    // Sets the writable folder and creates it when missing. "" goes back to the default.
    void setWritablePath(const std::string& folder);

    // The folder of the packaged assets, ending with "/"; relative search paths and bare names
    // resolve under it. Defaults to the working directory at the first call.
    std::string resourceRoot();
    void setResourceRoot(const std::string& folder);

    // Search paths, tried in order by `fullPathForFilename`. A trailing "/" is optional:
    // "assets/london/" and "assets/london" are the same path. Absolute paths are used as they
    // are; "" stands for the resource root itself.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    // The paths as kept, each ending with "/" (except "").
    std::vector<std::string> searchPaths() const;

    // Where the file `name` is: an absolute `name` as it is when it exists; otherwise root +
    // search path + name for the first search path under which that file exists, then root +
    // name. "" (with one log line) when nothing is found.
    std::string fullPathForFilename(const std::string& name);
    // The same without the log line, for callers that report a miss in their own words or not
    // at all.
    std::string findFullPath(const std::string& name);
    // Whether a regular file exists at an absolute path, or is found through the search paths.
    // Logs nothing.
    bool isFileExist(const std::string& nameOrPath);
    bool isDirectoryExist(const std::string& path) const;

    // Whole-file reads; empty (with one log line) when the file cannot be read.
    std::string readText(const std::string& path) const;
    std::vector<std::uint8_t> readBytes(const std::string& path) const;

    // Replace the file at `path` with exactly these bytes, atomically: a crash leaves the old
    // file or the new one, never a torn one (see fileio::writeAtomically). The folder must exist.
    // False, with one log line, on failure.
    bool writeText(const std::string& path, const std::string& text) const;
    bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) const;

    // Creates the folder and any missing parents with `mode` (less the umask). True when the
    // folder exists afterwards, also when it existed before.
    bool createDirectory(const std::string& path, unsigned mode = 0777) const;
    // Deletes one file; false, with one log line, when that fails (a missing file included).
    bool removeFile(const std::string& path) const;
    // Renames `from` to `to`, replacing a file at `to`; false, with one log line, on failure.
    bool renameFile(const std::string& from, const std::string& to) const;

  private:
    Files() = default;
    std::string resourceRootLocked();
    std::string resolve(const std::string& name);
    bool write(const std::string& path, const void* data, std::size_t size) const;

    mutable std::mutex mutex_;
    std::string writablePath_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, std::string> found_;  // name -> full path, for found names
};

}  // namespace eng
