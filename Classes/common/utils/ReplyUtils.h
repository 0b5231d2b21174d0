// Reading the backend's replies: the good-reply test and members of a required kind.
#pragma once

#include <string>

#include "engine/base/Variant.h"

// True for an HTTP code from 1 to 399 whose reply has the text "OK" under "status".
bool isGoodReply(int code, const eng::VariantMap& reply);

// The member `name` of `map`, or null when it is absent.
const eng::Variant* findMember(const eng::VariantMap& map, const char* name);

// Reads a JSON number as an int: integers as they are, a fraction truncated toward zero. False,
// leaving `out` alone, for anything else, including numbers beyond the int range.
bool readInt(const eng::Variant& value, int& out);
// The same for the member `name`; false when it is absent.
bool readIntMember(const eng::VariantMap& map, const char* name, int& out);
// Reads a JSON number as a float: false, leaving `out` alone, for anything else, including
// numbers beyond the float range.
bool readFloat(const eng::Variant& value, float& out);
// The same for the member `name`; false when it is absent.
bool readFloatMember(const eng::VariantMap& map, const char* name, float& out);
// Reads the text member `name`; false, leaving `out` alone, when it is absent or not a text.
bool readTextMember(const eng::VariantMap& map, const char* name, std::string& out);
// True when the member `name` is present and of kind `type`.
bool hasMemberOfType(const eng::VariantMap& map, const char* name, eng::VariantType type);
