// Paths, folders and whole-file writes of the in-house library.
#include "vexa/utils/FileUtils.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace vexa::utils {
namespace {

// The writable folder holds the player's data: nobody else needs to read or change it.
constexpr mode_t kFolderMode = 0700;

}  // namespace

std::string FileUtils::getResourcePath(const std::string& name) {
    return eng::Files::instance().fullPathForFilename(name);
}

std::string FileUtils::getDocumentPath(const std::string& name) {
    return eng::Files::instance().writablePath() + "/" + name;
}

bool FileUtils::createDirectory(const std::string& name) {
    // mkdir itself, as the engine's folder creation also succeeds for an existing folder.
    return mkdir(getDocumentPath(name).c_str(), kFolderMode) == 0;
}

bool FileUtils::isFileExist(const std::string& path) {
    return eng::Files::instance().isFileExist(path);
}

bool FileUtils::createFile(const char* bytes, long length, const std::string& path) {
    std::ofstream file;
    if (length >= 0 && (bytes != nullptr || length == 0))
        file.open(path, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
        eng::log("FileUtils::createFile - failed to create %s", path.c_str());
        return false;
    }
    file.write(bytes, length);
    file.close();
    if (file.fail()) {
        eng::log("FileUtils::createFile - something wrong when write %s", path.c_str());
        return false;
    }
    return true;
}

bool FileUtils::createFile(const char* text, const std::string& path) {
    return createFile(text, text != nullptr ? static_cast<long>(std::strlen(text)) : 0, path);
}

}  // namespace vexa::utils
