// Base64: the RFC 4648 test vectors, all byte values, and refusal of malformed text.
#include "engine/base/Base64.h"

#include <gtest/gtest.h>

namespace {

namespace base64 = eng::base64;

TEST(Base64, Rfc4648Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(base64::encode(bytes), text);
        EXPECT_EQ(base64::decode(text), bytes);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    const std::string text = base64::encode(bytes);
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos);
    EXPECT_EQ(base64::encode("\xfb\xff"), "+/8=");
    EXPECT_EQ(base64::decode(text), bytes);
}

TEST(Base64, MalformedTextIsRefused) {
    const std::string malformed[] = {
        "Zg=",       // length not a multiple of 4
        "120",       // a plain number
        "Zm9v\n",    // line break
        "Zm 9",      // space
        "Zm9v*A==",  // outside the alphabet
        "Zm-_",      // the URL-safe alphabet
        "Zg==Zg==",  // padding before the end
        "=Zg=",     "Z===",
        "====",
        "Zh==",  // non-zero bits after the last byte
        "Zm9=",     std::string("Zg\0=", 4),
    };
    for (const std::string& text : malformed) {
        EXPECT_EQ(base64::decode(text), std::nullopt) << text;
    }
}

}  // namespace
