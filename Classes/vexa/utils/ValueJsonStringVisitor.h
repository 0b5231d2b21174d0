// Writing engine values as compact JSON text.
#pragma once

#include <string>

#include "engine/base/Variant.h"

namespace vexa::utils {

// Writes JSON text without any white space. Maps write their members in the map's own order
// (sorted by name), integer-keyed maps their keys in decimal between quotes. Texts and member
// names are escaped as JSON requires (quote, backslash and control characters); other bytes,
// UTF-8 included, are written as they are. Numbers and booleans take the value's own text form:
// integers and bytes in decimal, floats with 7 decimals, doubles with 16 decimals (so a double
// keeps no more: 1e-17 writes as zero), bare true and false; null writes as null.
class ValueJsonStringVisitor {
  public:
    static std::string visit(const eng::Variant& value);
    static std::string visit(const eng::VariantList& list);
    static std::string visitMap(const eng::VariantMap& map);
    static std::string visitMap(const eng::VariantIntMap& map);
};

}  // namespace vexa::utils
