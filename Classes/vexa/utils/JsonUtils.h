// JSON text into the engine's values and back.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/base/Variant.h"

namespace vexa::utils {

class JsonUtils {
  public:
    // The engine value of a JSON document: an object as a string-keyed map, an array as a value
    // array, a bare scalar as that scalar (see JsonValueConverter for the number rules). When
    // `ok` is given it is set to whether the text parsed. Text that is not JSON (empty,
    // truncated, trailing bytes, a number beyond the double range, nesting deeper than
    // JsonValueConverter::kMaxDepth, or more than memory holds) gives null and false.
    static eng::Variant parse(const std::string& text, bool* ok = nullptr);
    // Replaces `out` by the document's map when the text parsed and its root is an object;
    // otherwise leaves `out` as it was. Returns whether the text parsed, so a well-formed array
    // or scalar returns true with `out` unchanged.
    static bool parse(const std::string& text, eng::VariantMap& out);
    // The engine value of a RapidJSON value the caller holds, by the same walk; null when the
    // walk was stopped (nested too deep).
    static eng::Variant json2Value(const rapidjson::Value& value);

    // Compact JSON text (see ValueJsonStringVisitor).
    static std::string toJsonString(const eng::VariantMap& map);
    static std::string toJsonString(const eng::VariantList& list);
    // A map, integer-keyed map or array value; any other value is reported with the assertion
    // "Only map and vector are valid" and written as a scalar.
    static std::string toJsonString(const eng::Variant& value);
};

}  // namespace vexa::utils
