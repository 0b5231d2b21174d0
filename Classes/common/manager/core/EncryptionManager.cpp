// XXTEA then Base64 around the key-value store's strings, and the readers of stored numbers.
#include "common/manager/core/EncryptionManager.h"

#include <climits>
#include <cstdlib>
#include <exception>
#include <optional>

#include "engine/base/Base64.h"
#include "engine/base/Xxtea.h"
#include "engine/platform/KeyValueStore.h"

namespace {

// Text on its way to the store is encrypted, then encoded; on the way back the same steps run in
// reverse, and a failure at one of them becomes an empty string, which the number readers parse as
// 0. Both directions share one key, derived on the first call and kept for the life of the
// process.
const eng::xxtea::Key& secureKey() {
    static const eng::xxtea::Key key = eng::xxtea::keyFromText(QN_SECURE_KEY_TEXT);
    return key;
}

int leadingInt(const std::string& text) {
    // The parse stops at the first character that cannot belong to the number, so "12.5" gives 12
    // and "" gives 0. The wider type lets a stored "3000000000" be recognised as too large and
    // held at INT_MAX instead of being converted out of range.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void EncryptionManager::storeSecure(const char* key, const std::string& value) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setString(key, eng::base64::encode(eng::xxtea::encrypt(value, secureKey())));
    store.flush();
}

std::string EncryptionManager::getSecure(const char* key) {
    const std::string stored = eng::KeyValueStore::instance().getString(key);
    if (stored.empty())
        return std::string();
    const std::optional<std::string> cipher = eng::base64::decode(stored);
    if (!cipher || cipher->empty())
        return std::string();
    const std::optional<std::string> plain = eng::xxtea::decrypt(*cipher, secureKey());
    if (!plain)
        return std::string();
    // The text ends at a zero byte, as a C string would.
    return plain->substr(0, plain->find('\0'));
}

int EncryptionManager::getSecureInt(const char* key, int fallback) {
    try {
        return leadingInt(getSecure(key));
    } catch (const std::exception&) {
        return fallback;
    }
}

float EncryptionManager::getSecureFloat(const char* key, float fallback) {
    try {
        return std::strtof(getSecure(key).c_str(), nullptr);
    } catch (const std::exception&) {
        return fallback;
    }
}
