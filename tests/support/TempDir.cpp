// Temporary folders and the scoped writable folder of the engine's storage.
#include "support/TempDir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"

namespace testing_support {

// Makes a uniquely named folder and removes it on destruction; ScopedWritableFolder lends such a
// folder to the engine's storage. When creation fails, path_ stays empty and the destructor
// removes nothing.
TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp");
    if (pattern.back() != '/') {
        pattern += '/';
    }
    pattern += "engine-test-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        return;
    }
    path_ = std::string(buffer.data()) + "/";
}

TempDir::~TempDir() {
    if (path_.empty()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ScopedWritableFolder::ScopedWritableFolder() {
    eng::Files::instance().setWritablePath(folder_.path());
    // Dropped after the path is set, so that the next store to be made starts from the new folder.
    eng::KeyValueStore::destroyInstance();
}

ScopedWritableFolder::~ScopedWritableFolder() {
    // folder_ is destroyed after this body, so the store is gone before its folder is deleted.
    eng::KeyValueStore::destroyInstance();
    eng::Files::instance().setWritablePath("");
}

}  // namespace testing_support
