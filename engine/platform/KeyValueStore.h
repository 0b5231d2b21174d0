// The persistent key-value store of bool, int and text settings.
#pragma once

#include <cstdint>
#include <optional>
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
    // Drops the store: changes never flushed are lost, as in a crash (a flush put off to the end
    // of the open frame is written first). The next `instance()` loads again from the writable
    // folder of that moment (tests use it to simulate a restart).
    static void destroyInstance();

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);

    // Writes every change since the last flush by replacing the file atomically (temporary file,
    // sync, rename, folder sync), so that a crash at any point keeps either the old values or the
    // new ones; it is readable and writable by its owner only. Does nothing when nothing changed.
    //
    // Outside a frame the file is written at once: false, with one log line, when that fails;
    // the changes then stay pending for the next flush. Inside a frame (FrameScope) the file is
    // written once, when the frame ends, with the values as the frame's last flush saw them, and
    // a flush returns true: the store is sound and the write is on its way. Should that write
    // fail, it says so in one log line, the changes stay pending, and every flush writes at once
    // again, so that the next one reports the failure itself, until a write succeeds.
    bool flush();

    // The file the store loads from and flushes to.
    const std::string& filePath() const { return path_; }

  private:
    explicit KeyValueStore(std::string path);
    void load();
    void set(const std::string& key, Variant value);
    bool write(const VariantMap& values, std::uint64_t version);
    void writeTheAwaited();
    static void writeAtTheFrameEnd();
    const Variant* find(const std::string& key) const;

    std::string path_;
    VariantMap values_;
    // Counts the changes; the file holds those up to writtenVersion_.
    std::uint64_t version_ = 0;
    std::uint64_t writtenVersion_ = 0;
    // What the open frame's last flush saw, written when the frame ends.
    struct Awaited {
        VariantMap values;
        std::uint64_t version;
    };
    std::optional<Awaited> awaited_;
    bool writeFailed_ = false;  // the last write failed: flushes write at once
};

}  // namespace eng
