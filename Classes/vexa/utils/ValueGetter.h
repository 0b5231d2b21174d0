// Reads values at "/"-separated key paths in nested string-keyed value maps.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace vexa::utils {

// Static functions only. A path is split on every "/" (VXStringUtils::split): "a/b" is the key
// "a" of the root map, then the key "b" of the map found there. n slashes give n + 1 keys, empty
// ones included, so "" is the one empty key and "a/" is "a" followed by the empty key.
//
// A path leads nowhere when a key is missing (silently) or when the walk meets a value that is
// not a string-keyed map (logged as "type = %d" with that value's type number, then the assertion
// "Fix me <key>"). An empty key is reported ("Fix me - empty key is not allowed") and then looked
// up like any other. Assertions log and carry on. Main thread only (the shared null below).
class ValueGetter {
  public:
    ValueGetter() = delete;

    // The one shared null value handed out, by reference, for every path that leads nowhere.
    // Pitfall: it is shared. Every `get` clears it before handing it out, so a stray write
    // through an earlier hand-out does not leak into later lookups; it is never the place to
    // store anything.
    static eng::Variant NonConstNull;

    // The value at the path inside `root`, or NonConstNull. An empty key list gives the root.
    static eng::Variant& get(eng::Variant& root, const std::string& path);
    static eng::Variant& get(eng::Variant& root, const std::vector<std::string>& keys);
    static const eng::Variant& get(const eng::Variant& root, const std::string& path);
    static const eng::Variant& get(const eng::Variant& root, const std::vector<std::string>& keys);

    // The engine's conversions of the value at the path; a path that leads nowhere gives false,
    // 0, 0.0 or "".
    static bool getBool(const eng::Variant& root, const std::string& path);
    static int getInt(const eng::Variant& root, const std::string& path);
    // The value's text form read by its leading decimal digits (C's atol): "42" and the integer
    // 42 both give 42, "x" gives 0. ValueSetter stores longs as text for this reader.
    static long getLong(const eng::Variant& root, const std::string& path);
    static float getFloat(const eng::Variant& root, const std::string& path);
    static double getDouble(const eng::Variant& root, const std::string& path);
    // The value's text form (eng::Variant::asString).
    static std::string getString(const eng::Variant& root, const std::string& path);
};

}  // namespace vexa::utils
