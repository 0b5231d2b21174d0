// Settings a player could profit from editing, kept enciphered in the key-value store.
#pragma once

#include <string>

// A value is stored as the Base64 text of its XXTEA cipher (engine/base/Xxtea.h packing) under
// the 128-bit key of the build's 36-character key text (QN_SECURE_KEY; only its first 16
// characters count). Nothing marks a key as enciphered: readers must know which keys are.
// Static functions only. Main thread only.
class EncryptionManager {
  public:
    EncryptionManager() = delete;

    // Enciphers `value`, stores the text under `key` and flushes. "" is stored as "".
    static void storeSecure(const char* key, const std::string& value);
    // The deciphered value under `key`, up to its first zero byte. "" when the key is absent or
    // empty, when its text is not Base64, or when it does not decipher under this key (which is
    // what a plain value written by something else gives). Never fails.
    static std::string getSecure(const char* key);

    // The readers of enciphered numbers: the value's leading number (an int saturates at the
    // int range), so an absent, undecipherable or non-numeric value reads as 0. `fallback` is
    // returned only when the read itself throws (memory exhausted).
    static int getSecureInt(const char* key, int fallback);
    static float getSecureFloat(const char* key, float fallback);
};
