// UTF-8 conversion and greedy word wrapping.
#include "engine/scene/TextLayout.h"

#include "engine/resources/Font.h"

namespace eng {
namespace text {
namespace {

// Converts between UTF-8 and code points and breaks text into measured lines. breakLines() cuts
// the text at line ends and, when a width is given, passes each piece to wrapParagraph(), which
// fills lines greedily and hands them to addLine(). Ranges are half-open indexes into one UTF-32
// string, so a cut cannot fall inside a UTF-8 sequence. Lines are encoded back to UTF-8 as they
// are stored.
constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes the sequence at text[i] and moves i past it.
char32_t decodeOne(const std::string& text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    // The high bits of the lead byte tell how many continuation bytes follow. A stray continuation
    // byte, or 0xF8 and above, matches no pattern and gives -1.
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0)
        return kReplacement;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. E2 82
    // AC starts as 2, becomes 0x82 and ends as 0x20AC.
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so it is decoded next as a lead byte:
        // C3 41 gives U+FFFD and then "A".
        if (i >= text.size() || !isContinuation(static_cast<unsigned char>(text[i])))
            return kReplacement;
        value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return value > 0x10FFFF ? kReplacement : value;
}

std::size_t trimTrailingSpaces(const std::u32string& text, std::size_t begin, std::size_t end) {
    while (end > begin && text[end - 1] == U' ')
        --end;
    return end;
}

void addLine(std::vector<TextLine>& lines, const std::u32string& text, std::size_t begin,
             std::size_t end, Font& font) {
    // Trimming comes before measuring, so the stored width belongs to the stored text. The last
    // line of a paragraph is trimmed too, and one made only of spaces becomes an empty line of
    // width 0.
    end = trimTrailingSpaces(text, begin, end);
    lines.push_back({encodeUtf8(text.substr(begin, end - begin)), measure(text, begin, end, font)});
}

// Wraps text[begin, end), which holds no line end, into `lines`.
void wrapParagraph(const std::u32string& text, std::size_t begin, std::size_t end, Font& font,
                   float maxWidth, std::vector<TextLine>& lines) {
    std::size_t start = begin;
    while (true) {
        float width = 0;
        // Here `end` means that no break was found; a real candidate is always below it.
        std::size_t lastSpace = end;  // the break candidate: a space after some word
        bool sawWord = false;
        std::size_t i = start;
        for (; i < end; ++i) {
            float next = width + font.advance(text[i]);
            if (i > start)
                next += font.kerning(text[i - 1], text[i]);
            if (text[i] == U' ') {
                // Spaces never overflow a line: at a break they are dropped.
                if (sawWord)
                    lastSpace = i;
            } else if (next > maxWidth && i > start) {
                // The test on i lets the first character stay even when it alone is too wide. Each
                // round therefore moves start forward and the loop ends.
                break;
            } else {
                sawWord = true;
            }
            width = next;
        }
        if (i == end) {
            addLine(lines, text, start, end, font);
            return;
        }
        // With every advance 1, no kerning and a width of 7, "hello world" overflows at the "o" of
        // "world", index 7. The break goes back to the space at 5, and the next line starts at 6.
        // Without a candidate the word is cut at i.
        std::size_t lineEnd = lastSpace != end ? lastSpace : i;
        addLine(lines, text, start, lineEnd, font);
        start = lineEnd;
        while (start < end && text[start] == U' ')
            ++start;
    }
}

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
    std::u32string result;
    // Each code point uses up at least one byte, so the byte count is enough room.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        result.push_back(decodeOne(text, i));
    return result;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            result.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (c >> 6)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            result.push_back(static_cast<char>(0xE0 | (c >> 12)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (c >> 18)));
            result.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return result;
}

// Kerning counts only between neighbours inside the range, as in wrapParagraph(), so a line's
// width agrees with the test that broke it.
float measure(const std::u32string& text, std::size_t begin, std::size_t end, Font& font) {
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) {
        width += font.advance(text[i]);
        if (i > begin)
            width += font.kerning(text[i - 1], text[i]);
    }
    return width;
}

std::vector<TextLine> breakLines(const std::u32string& text, Font& font, float maxWidth) {
    std::vector<TextLine> lines;
    if (text.empty())
        return lines;
    std::size_t begin = 0;
    while (true) {
        std::size_t lineEnd = text.find(U'\n', begin);
        std::size_t end = lineEnd == std::u32string::npos ? text.size() : lineEnd;
        if (maxWidth > 0) {
            wrapParagraph(text, begin, end, font, maxWidth, lines);
        } else {
            // Without wrapping, trailing spaces stay in the text and count in the width.
            lines.push_back(
                {encodeUtf8(text.substr(begin, end - begin)), measure(text, begin, end, font)});
        }
        if (lineEnd == std::u32string::npos)
            return lines;
        // After a final line end, begin equals the text size. The search then finds nothing and
        // the empty range gives the last, empty line.
        begin = lineEnd + 1;
    }
}

}  // namespace text
}  // namespace eng
