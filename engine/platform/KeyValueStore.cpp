// Key-value settings held in memory and persisted as a property list with atomic flushes.
#include "engine/platform/KeyValueStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/base/FrameScope.h"
#include "engine/base/Log.h"
#include "engine/base/WaitCounters.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Files.h"
#include "engine/platform/PropertyList.h"

namespace eng {
namespace {

// Keeps settings in a map of Variants, filled from one property list in the writable folder when
// the instance is first asked for. Getters read only the map; setters and deleteKey change it and
// mark it dirty. Changes reach the disk only in flush(), which rewrites the whole file, so callers
// must flush to keep them.
const char* const kFileName = "settings.plist";
const char* const kCorruptSuffix = ".corrupt";
// The store holds the session token and the enciphered wallet: owner only.
const unsigned kFileMode = 0600;

std::unique_ptr<KeyValueStore>& slot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

// Loading happens once per created store. After destroyInstance() the next call builds a new one
// and reads the file again, so references from before must not be used.
KeyValueStore& KeyValueStore::instance() {
    std::unique_ptr<KeyValueStore>& store = slot();
    if (!store) {
        store.reset(new KeyValueStore(Files::instance().writablePath() + kFileName));
        store->load();
    }
    return *store;
}

void KeyValueStore::destroyInstance() {
    std::unique_ptr<KeyValueStore>& store = slot();
    if (store && store->awaited_) {
        store->writeTheAwaited();  // its flush has already answered
    }
    store.reset();
}

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {}

void KeyValueStore::load() {
    std::string text;
    int error = fileio::readWhole(path_, text);
    if (error == ENOENT) {
        return;  // first run
    }
    // Holds the read error's text, or starts empty for the parser to fill. Parsing is tried only
    // when the read succeeded.
    std::string reason = error != 0 ? std::strerror(error) : std::string();
    if (error == 0 && PropertyList::parse(text, values_, &reason)) {
        return;
    }
    // Keep the damaged file for inspection instead of overwriting it at the next flush.
    const std::string aside = path_ + kCorruptSuffix;
    // The file moves to "settings.plist.corrupt" beside the original. A failed rename is only
    // logged, and the store carries on either way.
    const std::string outcome = std::rename(path_.c_str(), aside.c_str()) == 0
                                    ? "set aside as " + aside
                                    : "cannot set it aside: " + std::string(std::strerror(errno));
    log("KeyValueStore: %s is unreadable or corrupted (%s); %s; starting empty", path_.c_str(),
        reason.c_str(), outcome.c_str());
}

// Null means the key is absent, which keeps a stored false, 0 or "" distinct from a missing
// setting. The pointer leads into the map and must not outlive the entry.
const Variant* KeyValueStore::find(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    const Variant* value = find(key);
    // The default covers only a missing key; a value stored as another kind goes through the
    // Variant's conversion.
    return value != nullptr ? value->asBool() : defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    const Variant* value = find(key);
    return value != nullptr ? value->asInt() : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key,
                                     const std::string& defaultValue) const {
    const Variant* value = find(key);
    return value != nullptr ? value->asString() : defaultValue;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, Variant(value));
}
void KeyValueStore::setInt(const std::string& key, int value) {
    set(key, Variant(value));
}
void KeyValueStore::setString(const std::string& key, const std::string& value) {
    set(key, Variant(value));
}

void KeyValueStore::set(const std::string& key, Variant value) {
    Variant& slotValue = values_[key];
    // Variant equality includes the kind, so a change of kind counts as a change.
    if (slotValue == value) {
        return;
    }
    slotValue = std::move(value);
    ++version_;
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

void KeyValueStore::deleteKey(const std::string& key) {
    if (values_.erase(key) > 0) {
        ++version_;
    }
}

bool KeyValueStore::flush() {
    countMainThreadWait(&WaitCounters::storeFlushes, 1);
    if (version_ == writtenVersion_) {
        return true;
    }
    // A failing store answers each flush itself, so that no caller hears "true" in vain twice.
    if (!FrameScope::isOpen() || writeFailed_) {
        awaited_.reset();  // this write holds everything it would have
        return write(values_, version_);
    }
    if (!awaited_) {
        FrameScope::atEnd(&KeyValueStore::writeAtTheFrameEnd);
    }
    // The values as they are now: a change after this flush waits for a flush of its own.
    awaited_ = Awaited{values_, version_};
    return true;
}

// The store of that moment: one made again within the frame has its own flushes to answer for.
void KeyValueStore::writeAtTheFrameEnd() {
    KeyValueStore* store = slot().get();
    if (store != nullptr && store->awaited_) {
        store->writeTheAwaited();
    }
}

void KeyValueStore::writeTheAwaited() {
    const Awaited awaited = std::move(*awaited_);
    awaited_.reset();
    write(awaited.values, awaited.version);
}

bool KeyValueStore::write(const VariantMap& values, std::uint64_t version) {
    countMainThreadWait(&WaitCounters::storeWrites, 1);
    const std::string text = PropertyList::serialise(values);
    int error = fileio::writeAtomically(path_, text.data(), text.size(), kFileMode);
    writeFailed_ = error != 0;
    if (writeFailed_) {
        log("KeyValueStore: cannot write %s: %s", path_.c_str(), std::strerror(error));
        return false;
    }
    writtenVersion_ = version;
    return true;
}

}  // namespace eng
