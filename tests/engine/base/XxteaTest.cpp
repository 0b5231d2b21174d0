// XXTEA: the published word algorithm, the key of a key text and the byte packing.
#include "engine/base/Xxtea.h"

#include <gtest/gtest.h>

#include "engine/base/Base64.h"

namespace {

namespace xxtea = eng::xxtea;
using Words = std::vector<std::uint32_t>;

// Each row is used in both directions: enciphering plain must give cipher, and deciphering that
// result must give plain back. The rows cover blocks of two, three and ten words.
struct WordVector {
    xxtea::Key key;
    Words plain;
    Words cipher;
};

// The all-zero vector is the published one; the others agree with an independent
// implementation of the same algorithm.
const WordVector kWordVectors[] = {
    {{0, 0, 0, 0}, {0, 0}, {0x053704ab, 0x575d8c80}},
    {{0, 0, 0, 0}, {1, 2}, {0xdf7106c6, 0x19444e64}},
    {{0x08040201, 0x80402010, 0xf8fcfeff, 0x80c0e0f0}, {0, 0}, {0xe28be7d1, 0x8a7246c7}},
    {{0x08040201, 0x80402010, 0xf8fcfeff, 0x80c0e0f0},
     {0, 0, 0},
     {0xa20a41ce, 0xcd187c6f, 0x1c6f666c}},
    {{0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff},
     {0xffffffff, 0xffffffff},
     {0x09b03d2a, 0xb3560cb2}},
    {{0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210},
     {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210, 0, 1, 2, 3, 4, 5},
     {0xfc1ef30d, 0xf24b0dfb, 0x6dc57052, 0xe34b2973, 0x1c5e3954, 0x4ee1b12a, 0xa581dd50,
      0x9d35d49f, 0x5f7d3177, 0xd2168400}},
};

// Both calls work in place on one copy, so the deciphering starts from what the enciphering just
// produced.
TEST(Xxtea, WordVectorsEncipherAndDecipher) {
    for (const WordVector& vector : kWordVectors) {
        Words words = vector.plain;
        xxtea::encryptWords(words, vector.key);
        EXPECT_EQ(words, vector.cipher);
        xxtea::decryptWords(words, vector.key);
        EXPECT_EQ(words, vector.plain);
    }
}

// The algorithm mixes each word with its neighbours and needs at least two words, so an empty or
// one-word block must come back as it was.
TEST(Xxtea, BlocksShorterThanTwoWordsStayUnchanged) {
    const xxtea::Key key{1, 2, 3, 4};
    for (Words words : {Words{}, Words{0x12345678}}) {
        const Words before = words;
        xxtea::encryptWords(words, key);
        EXPECT_EQ(words, before);
        xxtea::decryptWords(words, key);
        EXPECT_EQ(words, before);
    }
}

TEST(Xxtea, KeyIsTheFirstSixteenBytesLittleEndian) {
    // Four characters make one word with the first in the lowest byte: "0123" is the bytes 30 31
    // 32 33 and becomes 0x33323130. Text after the sixteenth character has no effect.
    EXPECT_EQ(xxtea::keyFromText("0123456789ABCDEF-ignored"),
              (xxtea::Key{0x33323130, 0x37363534, 0x42413938, 0x46454443}));
    // A short text is filled up with zeros: "abcd" takes the first word and "e" (0x65) the low
    // byte of the second.
    EXPECT_EQ(xxtea::keyFromText("abcde"), (xxtea::Key{0x64636261, 0x65, 0, 0}));
    EXPECT_EQ(xxtea::keyFromText(""), (xxtea::Key{0, 0, 0, 0}));
}

TEST(Xxtea, BytesArePackedWithTheirCount) {
    const xxtea::Key key = xxtea::keyFromText("1234567890");
    // Agrees with an independent implementation of the same packing.
    EXPECT_EQ(eng::base64::encode(xxtea::encrypt("Hello World! 你好，中国！", key)),
              "QncB1C0rHQoZ1eRiPM4dsZtRi9pNrp7sqvX76cFXvrrIHXL6");

    // "120" is one padded word plus the count word.
    Words words{0x00303231, 3};
    xxtea::encryptWords(words, key);
    const std::string cipher = xxtea::encrypt("120", key);
    ASSERT_EQ(cipher.size(), 8u);
    std::string expected;
    for (std::uint32_t word : words) {
        // Takes the lowest byte of the word first, as the packing does; the cast to char drops the
        // higher bits.
        for (int shift = 0; shift < 32; shift += 8)
            expected += static_cast<char>(word >> shift);
    }
    EXPECT_EQ(cipher, expected);
    // Eight bytes are two groups of three and a padded rest, so three groups of four characters.
    EXPECT_EQ(eng::base64::encode(cipher).size(), 12u);
}

TEST(Xxtea, DecryptReversesEncrypt) {
    const xxtea::Key key = xxtea::keyFromText("4F1C9A7E-2B6D-4E8A-9C3F-7D5B1E0A6C2F");
    const std::string plains[] = {
        "1", "120", "1234", "12345", std::string("a\0b", 3), std::string(1000, 'z')};
    for (const std::string& plain : plains) {
        const std::string cipher = xxtea::encrypt(plain, key);
        // The length is rounded up to whole words and the count word added: 5 bytes take 2 + 1
        // words, which is 12 bytes.
        EXPECT_EQ(cipher.size(), 4 * ((plain.size() + 3) / 4 + 1));
        EXPECT_EQ(xxtea::decrypt(cipher, key), plain);
    }
    // Empty text is kept out of the loop because it gets no count word, so the length rule above
    // would wrongly ask for 4 bytes.
    EXPECT_EQ(xxtea::encrypt("", key), "");
}

TEST(Xxtea, KeyTextsAlikeInTheirFirstSixteenBytesDecipherAlike) {
    const std::string cipher =
        xxtea::encrypt("250", xxtea::keyFromText("4F1C9A7E-2B6D-4E8A-9C3F-7D5B1E0A6C2F"));
    // The two texts agree up to "4F1C9A7E-2B6D-4E", which is exactly sixteen characters.
    EXPECT_EQ(xxtea::decrypt(cipher, xxtea::keyFromText("4F1C9A7E-2B6D-4E00-0000-000000000000")),
              "250");
}

TEST(Xxtea, DecryptRefusesWhatEncryptCannotHaveMade) {
    const xxtea::Key key = xxtea::keyFromText("4F1C9A7E-2B6D-4E8A-9C3F-7D5B1E0A6C2F");
    const std::string cipher = xxtea::encrypt("120", key);
    std::string tampered = cipher;
    tampered[0] = static_cast<char>(tampered[0] ^ 0x01);
    // In order: no words at all, a single word, a length that is not whole words, a block of the
    // right length with one bit changed, and ten bytes where whole words are needed.
    const std::string refused[] = {"", "1234", "120", tampered, cipher + "xy"};
    for (const std::string& data : refused) {
        EXPECT_EQ(xxtea::decrypt(data, key), std::nullopt) << data.size();
    }
    EXPECT_EQ(xxtea::decrypt(cipher, xxtea::keyFromText("another key text")), std::nullopt);
}

}  // namespace
