// Fuzzes reading the enciphered store: any stored text reads as a value or as "", and whatever
// reads as a value stores and reads back as itself.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/manager/core/EncryptionManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"

namespace {

std::string folder;

// Stores flush with a file sync: a memory-backed folder keeps the runs fast.
std::string temporaryRoot() {
    struct stat info {};
    if (stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode))
        return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr ? tmp : "/tmp";
}

void removeFolder() {
    eng::KeyValueStore::destroyInstance();
    std::remove((folder + "/settings.plist").c_str());
    rmdir(folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = temporaryRoot() + "/fuzz_encryption_manager_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    folder = pattern;
    eng::Files::instance().setWritablePath(folder);
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    const std::string stored(reinterpret_cast<const char*>(data), size);
    store.setString("balance", stored);

    const std::string value = EncryptionManager::getSecure("balance");
    // Base64 of a cipher block is longer than the value it holds, which ends at a zero byte.
    if (value.find('\0') != std::string::npos || (!value.empty() && value.size() >= size))
        std::abort();
    EncryptionManager::getSecureInt("balance", 1);
    EncryptionManager::getSecureFloat("balance", 1.0f);

    store.deleteKey("balance");  // only enciphered text reaches the file
    if (!value.empty()) {
        EncryptionManager::storeSecure("copy", value);
        if (EncryptionManager::getSecure("copy") != value)
            std::abort();
    }
    return 0;
}
