// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks).
#pragma once

#include <optional>
#include <string>

namespace eng::base64 {

// The Base64 text of any bytes; "" for no bytes.
std::string encode(const std::string& bytes);

// The bytes of a Base64 text, or no value when the text is not canonical Base64: a length that
// is not a multiple of 4, a character outside the alphabet (white space and line breaks
// included), "=" anywhere but at the end, or non-zero bits in the last character before the
// padding. "" decodes to no bytes.
std::optional<std::string> decode(const std::string& text);

}  // namespace eng::base64
