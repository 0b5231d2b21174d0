// The session token in the key-value store.
#include "common/manager/core/AuthManager.h"

#include "engine/platform/KeyValueStore.h"

namespace {

const char* const kAuthTokenKey = "authToken";

}  // namespace

AuthManager* AuthManager::getInstance() {
    // Never freed: the manager has no state of its own and callers keep the pointer freely.
    static AuthManager* const instance = [] {
        AuthManager* manager = new AuthManager();
        manager->init();
        return manager;
    }();
    return instance;
}

void AuthManager::setAuthToken(const std::string& token) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setString(kAuthTokenKey, token);
    store.flush();
}

std::string AuthManager::getAuthToken() const {
    return eng::KeyValueStore::instance().getString(kAuthTokenKey);
}

bool AuthManager::hasActiveSession() const {
    return !getAuthToken().empty();
}

void AuthManager::logout() {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.deleteKey(kAuthTokenKey);
    store.flush();
}
