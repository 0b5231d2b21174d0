// Base64 encoding and a strict decoder.
#include "engine/base/Base64.h"

#include <array>
#include <cstdint>

namespace eng::base64 {
namespace {

// Converts three bytes to four characters and back through a 24-bit group whose top bits hold the
// first byte or sextet. Encoding indexes the alphabet; decoding uses a reverse table built from
// that same alphabet on first use, and gives up at the first character the table marks invalid.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;

const std::array<int, 256>& sextetTable() {
    static const std::array<int, 256> table = [] {
        std::array<int, 256> values;
        values.fill(kInvalid);
        for (int i = 0; i < 64; ++i)
            values[static_cast<unsigned char>(kAlphabet[i])] = i;
        return values;
    }();
    return table;
}

int sextetOf(char c) {
    // The cast keeps characters above 0x7f from becoming negative indexes where char is signed.
    return sextetTable()[static_cast<unsigned char>(c)];
}

}  // namespace

std::string encode(const std::string& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t present = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            // Absent bytes count as zero: "M" (0x4d) makes the group 0x4d0000, which is written as
            // "TQ==".
            const std::uint32_t byte = j < present ? static_cast<unsigned char>(bytes[i + j]) : 0u;
            group = (group << 8) | byte;
        }
        for (std::size_t j = 0; j < 4; ++j) {
            // A group with n bytes present gives n + 1 characters; "=" fills the rest.
            text += j <= present ? kAlphabet[(group >> (18 - 6 * j)) & 0x3fu] : '=';
        }
    }
    return text;
}

std::optional<std::string> decode(const std::string& text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        std::size_t padding = 0;
        // Only "=" in these end positions is skipped. Elsewhere it reaches the table lookup and
        // fails, as in "TQ=A", where padding is 0.
        if (lastGroup)
            padding = text[i + 3] != '=' ? 0 : text[i + 2] != '=' ? 1 : 2;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4 - padding; ++j) {
            const int sextet = sextetOf(text[i + j]);
            if (sextet == kInvalid)
                return std::nullopt;
            group |= static_cast<std::uint32_t>(sextet) << (18 - 6 * j);
        }
        // Bits below the last whole byte must be zero, so each byte string has one text.
        const std::uint32_t unusedBits = padding == 2 ? 0xffffu : padding == 1 ? 0xffu : 0u;
        // "TR==" gives the group 0x4d1000; its low 16 bits are not zero, so it is refused, while
        // "TQ==" passes.
        if ((group & unusedBits) != 0)
            return std::nullopt;
        for (std::size_t j = 0; j < 3 - padding; ++j) {
            bytes += static_cast<char>((group >> (16 - 8 * j)) & 0xffu);
        }
    }
    return bytes;
}

}  // namespace eng::base64
