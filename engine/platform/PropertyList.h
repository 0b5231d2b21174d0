// Reading and writing value maps as XML property lists.
#pragma once

#include <string>

#include "engine/base/Variant.h"

namespace eng {

// The XML property-list format: a <plist> holding one <dict> at the top, with <key>s followed by
// <string>, <integer>, <real>, <true/>, <false/>, <array> or a nested <dict>.
//
// Kinds map as follows. Read: <integer> gives Integer (Double when it does not fit an int),
// <real> Double, <true/>/<false/> Boolean, <string> String, <dict> Map, <array> Array. Written:
// Integer and Byte as <integer>, Float and Double as <real> (so a Float reads back as a Double),
// Boolean, String, Map and Array as themselves, an int-keyed map as a <dict> keyed by the decimal
// keys; null values are left out (the format has no null). Texts are kept byte for byte, but stop
// at a zero byte. Keys come out sorted, as the map keeps them.
//
// Anything else (another root, an unknown element, a number that does not parse, a <key> with no
// value, nesting deeper than 256 levels) makes the whole text malformed: no partial map is given.
class PropertyList {
  public:
    // The map in the file at `path`; an empty map, with one log line, when the file is missing,
    // unreadable or malformed. Never throws.
    static VariantMap read(const std::string& path);
    // Writes `map` to `path` atomically (temporary file and rename, see Files::writeText), so a
    // reader never sees half a file. False, with one log line, when writing fails.
    static bool write(const VariantMap& map, const std::string& path);

    // Parses property-list text. On success fills `map` and returns true; on failure leaves
    // `map` empty, puts the reason in `error` when given, and returns false. Logs nothing.
    static bool parse(const std::string& text, VariantMap& map, std::string* error = nullptr);
    // The property-list text of `map`, indented with tabs.
    static std::string serialise(const VariantMap& map);
};

}  // namespace eng
