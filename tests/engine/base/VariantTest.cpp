// The variant value: type numbers, conversions and text forms.
#include "engine/base/Variant.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

namespace {

using eng::Variant;
using eng::VariantType;

// Checks what a Variant reports and converts to for each kind of value it is built from. Tables of
// a value and its expected result drive the text and range checks, and single expectations cover
// the rest. The type numbers are written out as plain integers, so reordering the enumeration
// fails the first test.
TEST(Variant, TypeNumbersAreStable) {
    EXPECT_EQ(static_cast<int>(Variant(eng::VariantList{}).type()), 7);
    EXPECT_EQ(static_cast<int>(Variant(eng::VariantMap{}).type()), 8);
    EXPECT_EQ(static_cast<int>(Variant().type()), 0);
    EXPECT_EQ(static_cast<int>(Variant(eng::VariantIntMap{}).type()), 9);
}

struct TextCase {
    Variant value;
    std::string text;
};

TEST(Variant, TextForms) {
    // A float is written with 7 decimals and a double with 16. The empty variant, lists and maps
    // all give an empty text, which is why the failure message adds the type number.
    const TextCase cases[] = {
        {Variant("plain"), "plain"},
        {Variant(-42), "-42"},
        {Variant(0.5f), "0.5000000"},
        {Variant(0.25), "0.2500000000000000"},
        {Variant(true), "true"},
        {Variant(false), "false"},
        {Variant(), ""},
        {Variant(eng::VariantList{Variant(1)}), ""},
        {Variant(eng::VariantMap{{"a", Variant(1)}}), ""},
        {Variant(std::uint8_t{7}), "7"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.value.asString(), c.text) << static_cast<int>(c.value.type());
    }
}

TEST(Variant, ScalarConversions) {
    // Reading stops at the first character that does not belong to the number; with no number in
    // front the result is 0.
    EXPECT_EQ(Variant("12ab").asInt(), 12);
    EXPECT_EQ(Variant("x").asInt(), 0);
    EXPECT_EQ(Variant(3.9).asInt(), 3);
    EXPECT_FALSE(Variant("false").asBool());
    EXPECT_FALSE(Variant("0").asBool());
    EXPECT_TRUE(Variant("yes").asBool());
    EXPECT_DOUBLE_EQ(Variant("2.5").asDouble(), 2.5);
    EXPECT_FLOAT_EQ(Variant(2).asFloat(), 2.0f);
}

// A hand-edited settings file can hold any number; reading it as an int must not overflow.
TEST(Variant, NumbersBeyondTheIntRangeReadAsItsNearestEnd) {
    struct Case {
        Variant value;
        int expected;
    };
    // Values out of range stop at the nearest end instead of wrapping: the low 32 bits of
    // -4294967296 are all 0, so cutting it down would give 0, not INT_MIN. NaN has no nearest end
    // and reads as 0.
    const Case cases[] = {
        {Variant(1e11), INT_MAX},
        {Variant(-1e11), INT_MIN},
        {Variant(3e38f), INT_MAX},
        {Variant(std::nan("")), 0},
        {Variant("99999999999999999999"), INT_MAX},
        {Variant("-4294967296"), INT_MIN},
        {Variant("2147483647"), INT_MAX},
        {Variant("-17x"), -17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.expected) << c.value.asString();
    }
}

TEST(Variant, CopiesAreDeep) {
    Variant original(eng::VariantMap{{"list", Variant(eng::VariantList{Variant(1)})}});
    Variant copy = original;
    // The change is made two levels down, so a copy that shared its inner list would change the
    // original too.
    copy.asMap()["list"].asList().push_back(Variant(2));
    EXPECT_EQ(original.asMap().at("list").asList().size(), 1u);
    EXPECT_EQ(copy.asMap().at("list").asList().size(), 2u);
    EXPECT_NE(original, copy);
}

TEST(Variant, ConstContainerAccessOnOtherKindsIsEmpty) {
    // Being const selects the read-only asMap and asList, which give an empty container for a
    // number.
    const Variant number(5);
    EXPECT_TRUE(number.asMap().empty());
    EXPECT_TRUE(number.asList().empty());
}

}  // namespace
