// The persistent key-value store of bool, int and text settings.
#pragma once

#include <string>

#include "engine/base/Variant.h"

namespace eng {

// One process-wide store (`KeyValueStore::instance()`), kept in "settings.plist" in the folder
// that was the writable folder when the store was loaded. Reads are served from memory; changes
// reach the file only on `flush()`. Main thread only.
//
// A key holds one value of one kind; setting it with another kind replaces it. A getter on a key
// of another kind converts the value as Variant does (for example the text "12" reads as the int
// 12, true reads as the int 1 and as the text "true"); an absent key gives the default.
class KeyValueStore {
  public:
    // The store, loaded from the file on the first call. A missing file gives an empty store; an
    // unreadable or corrupted one is renamed with the suffix ".corrupt" and the store starts
    // empty, with one log line.
    static KeyValueStore& instance();
    // Drops the store without flushing; the next `instance()` loads again from the writable folder
    // of that moment (tests use it to simulate a restart).
    static void destroyInstance();

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);

    // Writes every change since the last flush. The file is replaced atomically (temporary file,
    // sync, rename), so a crash at any point keeps either the old values or the new ones; it is
    // readable and writable by its owner only. Does nothing when nothing changed. False, with one
    // log line, when writing fails; the changes stay pending for the next flush.
    bool flush();

    // The file the store loads from and flushes to.
    const std::string& filePath() const { return path_; }

  private:
    explicit KeyValueStore(std::string path);
    void load();
    void set(const std::string& key, Variant value);
    const Variant* find(const std::string& key) const;

    std::string path_;
    VariantMap values_;
    bool dirty_ = false;
};

}  // namespace eng
