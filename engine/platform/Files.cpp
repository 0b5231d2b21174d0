// Writable folder, search-path lookup and whole-file I/O over POSIX calls.
#include "engine/platform/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileIo.h"

namespace eng {
namespace {

// Turns short names into full paths and wraps whole-file I/O, so that failed reads and writes come
// back as an empty value or false plus a log line. Name lookups go through `resolve`, which tries
// a remembered hit, then the search paths in order, then the resource root. Both write calls end
// in `fileio::writeAtomically`. One mutex guards the folder settings, the search paths and the
// remembered hits. It is not recursive, so code already holding it calls `resourceRootLocked`, not
// `resourceRoot`. Changing the root or the search paths forgets every hit, because the stored
// paths depend on both.
const char* const kAppFolder = "voyage-patience";
// The writable folder holds the player's settings and purchases; nobody else needs to read it.
const unsigned kWritableFolderMode = 0700;

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// Keeps folder paths in one form so that "a/b" and "a/b/" name the same folder.
std::string asFolder(const std::string& path) {
    // Without this check "" would reach the npos case below and become "/", the file system root.
    if (path.empty()) {
        return path;
    }
    std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) {
        return "/";
    }
    // For "a/b//" `end` is 2, so "a/b" is kept and the result is "a/b/".
    return path.substr(0, end + 1) + "/";
}

bool isRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string defaultWritableFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is passed over, since the folder would otherwise move with the
    // working directory.
    if (dataHome != nullptr && isAbsolute(dataHome)) {
        return asFolder(dataHome) + kAppFolder + "/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && isAbsolute(home)) {
        return asFolder(home) + ".local/share/" + kAppFolder + "/";
    }
    return std::string("/tmp/") + kAppFolder + "/";
}

std::string workingFolder() {
    char buffer[4096];
    // Fails when the path does not fit the buffer or the working directory has been deleted.
    if (::getcwd(buffer, sizeof buffer) == nullptr) {
        return "./";
    }
    return asFolder(buffer);
}

}  // namespace

Files& Files::instance() {
    static Files files;
    return files;
}

std::string Files::writablePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (writablePath_.empty()) {
        writablePath_ = defaultWritableFolder();
        // Runs with the mutex held, which works because `createDirectory` takes no lock.
        createDirectory(writablePath_, kWritableFolderMode);
    }
    return writablePath_;
}

void Files::setWritablePath(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = asFolder(folder);
    if (!writablePath_.empty()) {
        createDirectory(writablePath_, kWritableFolderMode);
    }
}

std::string Files::resourceRoot() {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRootLocked();
}

// The caller must hold `mutex_`. The working directory is captured once, so a later chdir does not
// move the root.
std::string Files::resourceRootLocked() {
    if (resourceRoot_.empty()) {
        resourceRoot_ = workingFolder();
    }
    return resourceRoot_;
}

void Files::setResourceRoot(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = asFolder(folder);
    found_.clear();
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    found_.clear();
    searchPaths_.clear();
    for (const std::string& path : paths) {
        searchPaths_.push_back(asFolder(path));
    }
}

void Files::addSearchPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    found_.clear();
    searchPaths_.push_back(asFolder(path));
}

std::vector<std::string> Files::searchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

std::string Files::resolve(const std::string& name) {
    if (name.empty()) {
        return std::string();
    }
    if (isAbsolute(name)) {
        return isRegularFile(name) ? name : std::string();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Screens look the same pictures up every frame; remember what was found (a name that was
    // not found is looked for again, since it may appear later, and so is one whose file went).
    auto known = found_.find(name);
    if (known != found_.end()) {
        // A hit costs one stat. While the remembered file exists, a same-named file added under an
        // earlier search path is not noticed.
        if (isRegularFile(known->second)) {
            return known->second;
        }
        // Needed because `emplace` below leaves an existing key alone, so the stale path would
        // stay.
        found_.erase(known);
    }
    const std::string root = resourceRootLocked();
    std::string found;
    for (const std::string& path : searchPaths_) {
        // With root "/opt/game/", path "assets/" and name "a.png" this gives
        // "/opt/game/assets/a.png".
        std::string candidate = (isAbsolute(path) ? path : root + path) + name;
        if (isRegularFile(candidate)) {
            found = candidate;
            break;
        }
    }
    if (found.empty() && isRegularFile(root + name)) {
        found = root + name;
    }
    if (!found.empty()) {
        found_.emplace(name, found);
    }
    return found;
}

std::string Files::fullPathForFilename(const std::string& name) {
    std::string path = resolve(name);
    if (path.empty()) {
        log("Files: no file named \"%s\" in the search paths", name.c_str());
    }
    return path;
}

std::string Files::findFullPath(const std::string& name) {
    return resolve(name);
}

// A hit is remembered, so a following path lookup for the same name skips the search.
bool Files::isFileExist(const std::string& nameOrPath) {
    return !resolve(nameOrPath).empty();
}

bool Files::isDirectoryExist(const std::string& path) const {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string Files::readText(const std::string& path) const {
    std::string contents;
    int error = fileio::readWhole(path, contents);
    if (error != 0) {
        log("Files: cannot read %s: %s", path.c_str(), std::strerror(error));
    }
    // `readWhole` clears the text when a read fails midway, so no partial contents get out. An
    // empty file returns the same value but logs nothing.
    return contents;
}

std::vector<std::uint8_t> Files::readBytes(const std::string& path) const {
    std::string contents = readText(path);
    return std::vector<std::uint8_t>(contents.begin(), contents.end());
}

bool Files::writeText(const std::string& path, const std::string& text) const {
    return write(path, text.data(), text.size());
}

bool Files::writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
    return write(path, bytes.data(), bytes.size());
}

bool Files::write(const std::string& path, const void* data, std::size_t size) const {
    // The mode applies to replacements too, as the target becomes a new file: with umask 022 it
    // ends up 0644.
    int error = fileio::writeAtomically(path, data, size, 0666);
    if (error != 0) {
        log("Files: cannot write %s: %s", path.c_str(), std::strerror(error));
    }
    return error == 0;
}

bool Files::createDirectory(const std::string& path, unsigned mode) const {
    if (path.empty()) {
        return false;
    }
    int lastError = 0;
    // Each prefix that ends before a "/" is a parent; the whole path is the last step.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        // "/a/b/" gives "/a", "/a/b", then "/a/b/". Searching from index 1 skips the leading
        // slash, which would give an empty prefix.
        std::string prefix = path.substr(0, slash);
        // An error does not stop the loop; the directory check afterwards decides the result.
        if (::mkdir(prefix.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
            lastError = errno;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    if (isDirectoryExist(path)) {
        return true;
    }
    // `lastError` is still 0 when each mkdir reported EEXIST, as when a plain file already has
    // this name; ENOTDIR then explains the failure.
    log("Files: cannot create the folder %s: %s", path.c_str(),
        std::strerror(lastError != 0 ? lastError : ENOTDIR));
    return false;
}

bool Files::removeFile(const std::string& path) const {
    if (::unlink(path.c_str()) == 0) {
        return true;
    }
    log("Files: cannot remove %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

bool Files::renameFile(const std::string& from, const std::string& to) const {
    // Both paths must be on one file system: rename does not copy, and fails with EXDEV otherwise.
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    log("Files: cannot rename %s to %s: %s", from.c_str(), to.c_str(), std::strerror(errno));
    return false;
}

}  // namespace eng
