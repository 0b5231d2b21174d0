// Rating: the platform call, and the flag kept in the key-value store.
#include "vexa/rate/RateManager.h"

#include "engine/platform/KeyValueStore.h"
#include "jni/vexa/rate/RateManagerAndroid.h"

namespace {
const char* const kApplicationRatedKey = "application_rated";
}

void RateManager::rate() {
    vexa::jni::RateManagerAndroid::rate();
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setBool(kApplicationRatedKey, true);
    store.flush();
}

bool RateManager::isRated() {
    return eng::KeyValueStore::instance().getBool(kApplicationRatedKey, false);
}
