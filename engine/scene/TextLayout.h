// Breaking text into lines: explicit line ends, then word wrapping at a width.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Font;

struct TextLine {
    std::string text;  // UTF-8, without the line end and without spaces at a wrap
    float width = 0;   // its advance width in the font
};

namespace text {

// UTF-8 to code points; a malformed byte sequence becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(const std::u32string& text);

// The advance width of text[begin, end) in `font`, kerning included.
float measure(const std::u32string& text, std::size_t begin, std::size_t end, Font& font);

// Lines of `text`: one per "\n"-separated paragraph, each wrapped at `maxWidth` when that is
// positive. Wrapping breaks at the last space that leaves the line within the width and drops
// the spaces at the break; a word longer than the line is broken where it overflows (a line
// always keeps at least one character). Empty text gives no lines; "a\n" gives "a" and "".
std::vector<TextLine> breakLines(const std::u32string& text, Font& font, float maxWidth);

}  // namespace text
}  // namespace eng
