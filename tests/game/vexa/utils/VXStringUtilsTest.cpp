// Splitting, joining and the text forms of numbers.
#include "vexa/utils/VXStringUtils.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

using vexa::utils::VXStringUtils;
using Pieces = std::vector<std::string>;

// Pins down the text helpers by example: split cuts a text at a separator, join puts pieces
// together again, and toString gives numbers a fixed form. Split cases sit in a table of this
// type, and a round trip checks that join undoes split.
struct SplitCase {
    const char* text;
    const char* separator;
    Pieces pieces;
};

TEST(VXStringUtilsTest, SplitKeepsEveryPieceAroundEachSeparator) {
    // A text with n separators gives n + 1 pieces, empty ones included, so "" gives one empty
    // piece. Matching runs from the left and resumes after the separator: "a||||b" on "|||" leaves
    // "|b".
    const SplitCase cases[] = {
        {"a/b/c", "/", {"a", "b", "c"}},
        {"a/b/", "/", {"a", "b", ""}},
        {"", "/", {""}},
        {"/a", "/", {"", "a"}},
        {"a//b", "/", {"a", "", "b"}},
        {"abc", "/", {"abc"}},
        {"a|||b", "|||", {"a", "b"}},
        {"a||||b", "|||", {"a", "|b"}},
        {"a,b", "", {"a,b"}},  // an empty separator splits nothing
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " on " + c.separator);
        EXPECT_EQ(VXStringUtils::split(c.text, c.separator), c.pieces);
    }
}

TEST(VXStringUtilsTest, JoinPutsTheSeparatorBetweenNeighboursOnly) {
    EXPECT_EQ(VXStringUtils::join(Pieces{"a"}, ","), "a");
    EXPECT_EQ(VXStringUtils::join(Pieces{"a", "b"}, ","), "a,b");
    // Empty pieces still get their separators, so three pieces give two slashes.
    EXPECT_EQ(VXStringUtils::join(Pieces{"", "b", ""}, "/"), "/b/");
    EXPECT_EQ(VXStringUtils::join(Pieces{}, ","), "");
    EXPECT_EQ(VXStringUtils::join(std::list<std::string>{"email", "user_friends"}, ","),
              "email,user_friends");
    EXPECT_EQ(VXStringUtils::join(std::list<std::string>{}, ","), "");
}

TEST(VXStringUtilsTest, SplitThenJoinGivesTheTextBack) {
    // "//x//" splits into five pieces, four of them empty; dropping any would lose a slash.
    for (const char* text : {"", "/", "a/b/", "//x//"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(VXStringUtils::join(VXStringUtils::split(text, "/"), "/"), text);
    }
}

TEST(VXStringUtilsTest, NumbersAsText) {
    EXPECT_EQ(VXStringUtils::toString(-7), "-7");
    EXPECT_EQ(VXStringUtils::toString(1234567890123L), "1234567890123");
    // Decimals are fixed and not trimmed: 7 for float, 16 for double.
    EXPECT_EQ(VXStringUtils::toString(1.5f), "1.5000000");
    EXPECT_EQ(VXStringUtils::toString(1.5), "1.5000000000000000");
    EXPECT_EQ(VXStringUtils::toString(-0.25), "-0.2500000000000000");
    EXPECT_EQ(VXStringUtils::toString(true), "1");
    EXPECT_EQ(VXStringUtils::toString(false), "0");
}

}  // namespace
