// Writes and removes values at "/"-separated key paths in nested string-keyed value maps.
#pragma once

#include <string>

#include "engine/base/Variant.h"

namespace vexa::utils {

// Static functions only. Paths split as for ValueGetter; empty keys are used as they are.
//
// `set` creates the maps missing on the way and replaces what the last key held. It stores
// nothing, with an assertion, when the root is not a string-keyed map ("Fix me - data must be a
// MAP") or when a key on the way holds something other than a map ("Fix me"). Assertions log
// and carry on.
//
// Longs, floats and doubles are stored as text (VXStringUtils::toString) and read back with
// ValueGetter::getLong, getFloat and getDouble. Main thread only.
class ValueSetter {
  public:
    ValueSetter() = delete;

    // A copy of `value`.
    static void set(eng::Variant& root, const std::string& path, const eng::Variant& value);
    static void set(eng::Variant& root, const std::string& path, int value);
    // The decimal text.
    static void set(eng::Variant& root, const std::string& path, long value);
    // Fixed-point text with 7 digits after the point (2.5 gives "2.5000000").
    static void set(eng::Variant& root, const std::string& path, float value);
    // Fixed-point text with 16 digits after the point.
    static void set(eng::Variant& root, const std::string& path, double value);
    static void set(eng::Variant& root, const std::string& path, bool value);
    static void set(eng::Variant& root, const std::string& path, const std::string& value);
    static void set(eng::Variant& root, const std::string& path, const char* value);

    // Removes the entry at the path. Finds the map that should hold the last key with
    // ValueGetter::get (so a path through a non-map is reported as there); a missing path
    // changes nothing.
    static void clear(eng::Variant& root, const std::string& path);
};

}  // namespace vexa::utils
