// Reading nested maps by "/" path: found values, the shared null, reports and typed readers.
#include "vexa/utils/ValueGetter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using eng::Variant;
using eng::VariantMap;
using vexa::utils::ValueGetter;

// {"a": {"b": 5}, "s": "text"}
Variant sampleRoot() {
    // Checks how ValueGetter walks a tree of nested maps by a "/" path and what it hands back. A
    // found value is returned as a reference into the tree; a missing one gives the shared
    // NonConstNull, so a lookup needs no failure result. Odd walks are logged as assertions but
    // still return a value. The typed readers build on this lookup and convert whatever it finds,
    // null included.
    return VariantMap{{"a", VariantMap{{"b", 5}}}, {"s", "text"}};
}

TEST(ValueGetterTest, PathsFindNestedValuesOrTheSharedNull) {
    Variant root = sampleRoot();
    testing_support::LogCapture log;

    EXPECT_EQ(ValueGetter::get(root, "a/b"), Variant(5));
    EXPECT_EQ(ValueGetter::get(root, "a"), Variant(VariantMap{{"b", 5}}));
    // Addresses are compared, as an equal but separate null would pass a comparison by value.
    EXPECT_EQ(&ValueGetter::get(root, "a/c"), &ValueGetter::NonConstNull);
    EXPECT_EQ(&ValueGetter::get(root, "x/y"), &ValueGetter::NonConstNull);
    EXPECT_TRUE(ValueGetter::NonConstNull.isNull());
    EXPECT_TRUE(log.lines().empty()) << "a missing key is not reported";

    // The const reference selects the const overload, which must also return the stored value
    // itself and not a copy.
    const Variant& constRoot = root;
    EXPECT_EQ(&ValueGetter::get(constRoot, "a/b"), &root.asMap().at("a").asMap().at("b"));
    EXPECT_EQ(&ValueGetter::get(constRoot, "a/c"), &ValueGetter::NonConstNull);
}

TEST(ValueGetterTest, NoKeysGiveTheRootItself) {
    Variant root = sampleRoot();
    // No keys means no step, so the root comes back. The empty path "" differs: it counts as one
    // empty key and is reported.
    EXPECT_EQ(&ValueGetter::get(root, std::vector<std::string>{}), &root);
    EXPECT_EQ(&ValueGetter::get(root, std::vector<std::string>{"a", "b"}),
              &ValueGetter::get(root, "a/b"));
}

TEST(ValueGetterTest, TheMutableFormReachesIntoTheTree) {
    Variant root = sampleRoot();
    // The returned reference is the stored value, so assigning to it changes the tree.
    ValueGetter::get(root, "a/b") = 6;
    EXPECT_EQ(root, Variant(VariantMap{{"a", VariantMap{{"b", 6}}}, {"s", "text"}}));
}

TEST(ValueGetterTest, AStrayWriteIntoTheSharedNullDoesNotLeakIntoLaterLookups) {
    Variant root = sampleRoot();
    // The key is missing, so this writes into NonConstNull and adds nothing to root. The next
    // lookup must see null again, or 5 would come back for "other".
    ValueGetter::get(root, "missing") = 5;
    EXPECT_TRUE(ValueGetter::get(root, "other").isNull());
    ValueGetter::get(root, "missing") = "x";
    EXPECT_EQ(ValueGetter::getString(root, "other"), "");
}

// A lookup with its expected log: `lines` holds the beginnings of the lines in order, `found` the
// value returned.
struct ReportCase {
    const char* name;
    Variant root;
    const char* path;
    std::vector<std::string> lines;
    Variant found;
};

TEST(ValueGetterTest, WalksThroughNonMapsAndEmptyKeysAreReported) {
    // A walk that meets a non-map logs that value's type number and then the key it could not look
    // up: "a/b/c" stops at the integer with key c and gives null. An empty key is reported but
    // still looked up, so {"": 7} gives 7; if it is missing, no second report follows.
    const ReportCase cases[] = {
        {"through an integer",
         sampleRoot(),
         "a/b/c",
         {"type = 2", "Assert failed: Fix me c"},
         Variant()},
        {"through a text root",
         Variant("text"),
         "x",
         {"type = 6", "Assert failed: Fix me x"},
         Variant()},
        {"through a null",
         VariantMap{{"n", Variant()}},
         "n/m",
         {"type = 0", "Assert failed: Fix me m"},
         Variant()},
        {"the empty path",
         VariantMap{{"", 7}},
         "",
         {"Assert failed: Fix me - empty key is not allowed"},
         Variant(7)},
        {"a trailing slash",
         VariantMap{{"a", VariantMap{{"", 1}}}},
         "a/",
         {"Assert failed: Fix me - empty key is not allowed"},
         Variant(1)},
        {"a missing empty key",
         VariantMap{},
         "",
         {"Assert failed: Fix me - empty key is not allowed"},
         Variant()},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the cases are const and the mutable overload is meant here.
        Variant root = c.root;
        testing_support::LogCapture log;
        EXPECT_EQ(ValueGetter::get(root, c.path), c.found);
        const std::vector<std::string> lines = log.lines();
        // Stops the test on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(lines.size(), c.lines.size());
        // rfind from position 0 can match only at the start, so this is a prefix test; the rest of
        // the line may vary.
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
    }
}

TEST(ValueGetterTest, AssertionsNameThePlaceInTheSource) {
    Variant root = sampleRoot();
    testing_support::LogCapture log;
    // "s" holds a text, so going on to "t" triggers the assertion.
    ValueGetter::get(root, "s/t");
    EXPECT_TRUE(log.contains("ValueGetter.cpp")) << log.lines().back();
}

TEST(ValueGetterTest, TypedReadersConvertTheValueAtThePath) {
    const Variant root =
        VariantMap{{"int", 42},   {"text", "1500"},       {"digits", "12ab"}, {"word", "x"},
                   {"zero", "0"}, {"float", "2.5000000"}, {"double", 2.25},   {"yes", true}};
    EXPECT_EQ(ValueGetter::getInt(root, "int"), 42);
    EXPECT_EQ(ValueGetter::getInt(root, "text"), 1500);
    EXPECT_EQ(ValueGetter::getLong(root, "int"), 42);
    EXPECT_EQ(ValueGetter::getLong(root, "text"), 1500);
    // Text is read up to its first non-digit, so "12ab" gives 12 and "x" gives 0.
    EXPECT_EQ(ValueGetter::getLong(root, "digits"), 12);
    EXPECT_EQ(ValueGetter::getLong(root, "word"), 0);
    // The fraction is cut: 2.25 gives 2.
    EXPECT_EQ(ValueGetter::getLong(root, "double"), 2);
    EXPECT_FLOAT_EQ(ValueGetter::getFloat(root, "float"), 2.5f);
    EXPECT_DOUBLE_EQ(ValueGetter::getDouble(root, "double"), 2.25);
    EXPECT_TRUE(ValueGetter::getBool(root, "yes"));
    EXPECT_TRUE(ValueGetter::getBool(root, "int"));
    // For a text, "0" counts as false while "x" is true, although "x" read as a number is 0.
    EXPECT_TRUE(ValueGetter::getBool(root, "word"));
    EXPECT_FALSE(ValueGetter::getBool(root, "zero"));
    EXPECT_EQ(ValueGetter::getString(root, "int"), "42");
    EXPECT_EQ(ValueGetter::getString(root, "yes"), "true");
}

TEST(ValueGetterTest, TypedReadersOfAMissingPathGiveZeroValues) {
    const Variant root = sampleRoot();
    // The lookup ends at the shared null, which the readers turn into their type's zero value, so
    // a caller cannot tell a missing entry from a stored 0 or "".
    EXPECT_FALSE(ValueGetter::getBool(root, "a/c"));
    EXPECT_EQ(ValueGetter::getInt(root, "a/c"), 0);
    EXPECT_EQ(ValueGetter::getLong(root, "a/c"), 0);
    EXPECT_EQ(ValueGetter::getFloat(root, "a/c"), 0.0f);
    EXPECT_EQ(ValueGetter::getDouble(root, "a/c"), 0.0);
    EXPECT_EQ(ValueGetter::getString(root, "a/c"), "");
    // A map reads as a container: 0 and "".
    EXPECT_EQ(ValueGetter::getInt(root, "a"), 0);
    EXPECT_EQ(ValueGetter::getString(root, "a"), "");
}

}  // namespace
