// The XXTEA block cipher (corrected block TEA) and the byte packing the enciphered settings use.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::xxtea {

// A 128-bit key as four 32-bit words.
using Key = std::array<std::uint32_t, 4>;

// The key of a key text: its first 16 bytes as four little-endian words. Bytes past the 16th
// have no effect; a shorter text is padded with zero bytes.
Key keyFromText(const std::string& keyText);

// The published algorithm on 32-bit words, in place. Blocks of fewer than two words are left
// unchanged, as the algorithm defines nothing for them.
void encryptWords(std::vector<std::uint32_t>& words, const Key& key);
void decryptWords(std::vector<std::uint32_t>& words, const Key& key);

// Enciphers bytes: they are packed little-endian into words (the last one padded with zero
// bytes), a word holding their count is appended, and the enciphered words are written back
// little-endian. The result has 4 * (ceil(size / 4) + 1) bytes; empty input gives empty output.
std::string encrypt(const std::string& plain, const Key& key);

// Reverses `encrypt`. Gives no value when the data is shorter than two words or the deciphered
// count does not fit the data, which is what a wrong key or foreign data mostly gives. Input
// whose size is not a multiple of 4 is padded with zero bytes first.
std::optional<std::string> decrypt(const std::string& data, const Key& key);

}  // namespace eng::xxtea
