// XXTEA as Wheeler and Needham corrected it in 1998, plus little-endian byte packing.
#include "engine/base/Xxtea.h"

namespace eng::xxtea {
namespace {

// Enciphers byte strings by packing them into 32-bit words, appending the byte count as a last
// word and mixing the whole vector in place as one block. Deciphering runs the same rounds
// backwards, then uses the recovered count both to cut the padding and to judge whether the result
// is plausible. Both directions share the mixing function and the round count; a change to only
// one direction would stop them from being inverses.
constexpr std::uint32_t kDelta = 0x9e3779b9u;

std::uint32_t mix(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p,
                  std::uint32_t e, const Key& key) {
    // Both p & 3 and e lie in 0 to 3, so their XOR stays inside the four key words: p = 6 and e =
    // 3 give 2 ^ 3 = 1.
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3u) ^ e] ^ z));
}

// Six rounds plus 52 / n: short blocks get more mixing, as in the published code.
std::uint32_t roundCount(std::size_t n) {
    // Two words get 6 + 26 = 32 rounds, 53 or more get 6. The callers return early for n below 2,
    // which also keeps 0 out of the division.
    return static_cast<std::uint32_t>(6 + 52 / n);
}

std::uint32_t readWord(const std::string& bytes, std::size_t offset) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4 && offset + i < bytes.size(); ++i) {
        // Without the step through unsigned char, a negative char would be sign-extended and set
        // all the higher bits of the word.
        word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]))
                << (8 * i);
    }
    return word;
}

std::vector<std::uint32_t> toWords(const std::string& bytes) {
    std::vector<std::uint32_t> words((bytes.size() + 3) / 4);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = readWord(bytes, 4 * i);
    return words;
}

std::string toBytes(const std::vector<std::uint32_t>& words, std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xffu);
    }
    return bytes;
}

}  // namespace

Key keyFromText(const std::string& keyText) {
    Key key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = readWord(keyText, 4 * i);
    return key;
}

void encryptWords(std::vector<std::uint32_t>& v, const Key& key) {
    const std::size_t n = v.size();
    if (n < 2)
        return;
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    for (std::uint32_t rounds = roundCount(n); rounds > 0; --rounds) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3u;
        for (std::size_t p = 0; p < n; ++p) {
            // The block is a ring: the last word's right neighbour is the first word, already
            // changed in this round.
            const std::uint32_t y = v[(p + 1) % n];
            z = v[p] += mix(sum, y, z, p, e, key);
        }
    }
}

void decryptWords(std::vector<std::uint32_t>& v, const Key& key) {
    const std::size_t n = v.size();
    if (n < 2)
        return;
    const std::uint32_t rounds = roundCount(n);
    // Starts at the sum encryption ended with, wrapping modulo 2^32 in the same way, and counts
    // down from there.
    std::uint32_t sum = rounds * kDelta;
    std::uint32_t y = v[0];
    for (std::uint32_t round = 0; round < rounds; ++round) {
        const std::uint32_t e = (sum >> 2) & 3u;
        for (std::size_t p = n; p-- > 0;) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at p
            // = 0.
            const std::uint32_t z = v[(p + n - 1) % n];
            y = v[p] -= mix(sum, y, z, p, e, key);
        }
        sum -= kDelta;
    }
}

std::string encrypt(const std::string& plain, const Key& key) {
    if (plain.empty())
        return std::string();
    std::vector<std::uint32_t> words = toWords(plain);
    // The count word lets the reader drop the padding; texts beyond 4 GiB do not occur here.
    words.push_back(static_cast<std::uint32_t>(plain.size()));
    encryptWords(words, key);
    return toBytes(words, 4 * words.size());
}

std::optional<std::string> decrypt(const std::string& data, const Key& key) {
    std::vector<std::uint32_t> words = toWords(data);
    if (words.size() < 2)
        return std::nullopt;
    decryptWords(words, key);
    const std::size_t capacity = 4 * (words.size() - 1);
    const std::size_t count = words.back();
    // Packing adds at most 3 zero bytes, so with three words the capacity is 8 and only counts 5
    // to 8 pass. The upper bound also keeps toBytes from reading beyond the words.
    if (count + 3 < capacity || count > capacity)
        return std::nullopt;
    return toBytes(words, count);
}

}  // namespace eng::xxtea
