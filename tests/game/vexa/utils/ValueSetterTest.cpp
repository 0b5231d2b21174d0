// Writing and removing by "/" path: created maps, stored forms, refused writes and clearing.
#include "vexa/utils/ValueSetter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/LogCapture.h"
#include "vexa/utils/ValueGetter.h"

namespace {

using eng::Variant;
using eng::VariantList;
using eng::VariantMap;
using vexa::utils::ValueGetter;
using vexa::utils::ValueSetter;

// Applies set and clear to small hand-built Variant trees and, except where numbers are read back
// through ValueGetter, compares the whole tree afterwards, so a stray key or a lost sibling fails
// as surely as a wrong value. Table-driven cases start from a new root each, and SCOPED_TRACE
// names the one that failed. Where silence or a report matters, a LogCapture is created before the
// call and checked after it.
TEST(ValueSetterTest, SetCreatesTheMissingMapsAndReplacesTheLastKey) {
    Variant root = VariantMap{};
    testing_support::LogCapture log;
    ValueSetter::set(root, "x/y/z", 1);
    EXPECT_EQ(root, Variant(VariantMap{{"x", VariantMap{{"y", VariantMap{{"z", 1}}}}}}));
    ValueSetter::set(root, "x/y/z", 2);
    ValueSetter::set(root, "x/w", "next");
    EXPECT_EQ(root,
              Variant(VariantMap{{"x", VariantMap{{"y", VariantMap{{"z", 2}}}, {"w", "next"}}}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(ValueSetterTest, TheLastKeyMayReplaceAMapWithAScalar) {
    Variant root = VariantMap{{"a", VariantMap{{"b", 5}}}};
    ValueSetter::set(root, "a", 3);
    EXPECT_EQ(root, Variant(VariantMap{{"a", 3}}));
}

// The write is a function rather than a value because the form of set is chosen by the argument's
// static type; a column of ready-made values would lose the difference between 7, 42L, 2.5f and
// 2.5.
struct StoredCase {
    const char* name;
    std::function<void(Variant&)> write;
    Variant stored;
};

TEST(ValueSetterTest, EachFormStoresItsValueKind) {
    // int and bool keep their own kind, while long, float and double are expected as text. The
    // trailing zeros are part of the stored form: 2.5f and 2.5 give strings of different length,
    // so the two cases can't share an expectation.
    const StoredCase cases[] = {
        {"int", [](Variant& r) { ValueSetter::set(r, "k", 7); }, Variant(7)},
        {"long", [](Variant& r) { ValueSetter::set(r, "k", 42L); }, Variant("42")},
        {"float", [](Variant& r) { ValueSetter::set(r, "k", 2.5f); }, Variant("2.5000000")},
        {"double", [](Variant& r) { ValueSetter::set(r, "k", 2.5); },
         Variant("2.5000000000000000")},
        {"bool", [](Variant& r) { ValueSetter::set(r, "k", true); }, Variant(true)},
        {"string", [](Variant& r) { ValueSetter::set(r, "k", std::string("t")); }, Variant("t")},
        {"C string", [](Variant& r) { ValueSetter::set(r, "k", "c"); }, Variant("c")},
        {"value",
         [](Variant& r) {
             // The list holds an integer and a text so that both the container and the kinds of
             // its elements must arrive unchanged.
             ValueSetter::set(r, "k", Variant(VariantList{1, "2"}));
         },
         Variant(VariantList{1, "2"})},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        Variant root = VariantMap{};
        c.write(root);
        EXPECT_EQ(root, Variant(VariantMap{{"k", c.stored}}));
    }
}

// 2.5 and -0.125 are sums of powers of two, so their decimal text is exact and the trip through a
// string loses nothing.
TEST(ValueSetterTest, NumbersStoredAsTextReadBackWithTheTypedReaders) {
    Variant root = VariantMap{};
    ValueSetter::set(root, "n/long", 42L);
    ValueSetter::set(root, "n/float", 2.5f);
    ValueSetter::set(root, "n/double", -0.125);
    EXPECT_EQ(ValueGetter::getLong(root, "n/long"), 42);
    EXPECT_FLOAT_EQ(ValueGetter::getFloat(root, "n/float"), 2.5f);
    EXPECT_DOUBLE_EQ(ValueGetter::getDouble(root, "n/double"), -0.125);
}

// `report` is only the beginning of the expected log line.
struct RefusedCase {
    const char* name;
    Variant root;
    const char* path;
    const char* report;
};

TEST(ValueSetterTest, AWriteThroughSomethingOtherThanAMapIsReportedAndStoresNothing) {
    const RefusedCase cases[] = {
        {"through an integer", VariantMap{{"a", VariantMap{{"b", 5}}}}, "a/b/c",
         "Assert failed: Fix me ("},
        {"through a text", VariantMap{{"a", "x"}}, "a/b", "Assert failed: Fix me ("},
        {"a text root", Variant("x"), "a", "Assert failed: Fix me - data must be a MAP"},
        {"a null root", Variant(), "a", "Assert failed: Fix me - data must be a MAP"},
        {"a list root", Variant(VariantList{}), "a/b",
         "Assert failed: Fix me - data must be a MAP"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // set changes its argument in place, so the case's own root stays untouched as the value
        // to compare with.
        Variant root = c.root;
        testing_support::LogCapture log;
        ValueSetter::set(root, c.path, 1);
        EXPECT_EQ(root, c.root);
        // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an
        // empty list.
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind with position 0 can match only at the start of the line, which makes this a prefix
        // test; whatever follows the prefix is free to differ.
        EXPECT_EQ(log.lines()[0].rfind(c.report, 0), 0u) << log.lines()[0];
    }
}

TEST(ValueSetterTest, EmptyKeysAreUsedAsTheyAreWithoutAReport) {
    Variant root = VariantMap{};
    testing_support::LogCapture log;
    // The path gives three keys, "a", "" and "b", so a map is created under the empty key. The
    // empty path below is a single empty key in the root itself.
    ValueSetter::set(root, "a//b", 1);
    ValueSetter::set(root, "", 2);
    EXPECT_EQ(root, Variant(VariantMap{{"a", VariantMap{{"", VariantMap{{"b", 1}}}}}, {"", 2}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(ValueSetterTest, AValueTakenFromTheRootIsCopiedBeforeTheWrite) {
    Variant root = VariantMap{{"a", VariantMap{{"b", 5}}}};
    // The value comes from the very map that is being written into. With a = {b: 5} the result
    // must be a = {b: {b: 5}}, so a/b/b is 5.
    ValueSetter::set(root, "a/b", ValueGetter::get(root, "a"));
    EXPECT_EQ(root, Variant(VariantMap{{"a", VariantMap{{"b", VariantMap{{"b", 5}}}}}}));
    // Source and target are the same object. The copy must hold the root as it was before "whole"
    // was added, which puts the 5 of a/b/b at whole/copy/a/b/b.
    ValueSetter::set(root, "whole/copy", root);
    EXPECT_EQ(ValueGetter::get(root, "whole/copy/a/b/b"), Variant(5));
}

TEST(ValueSetterTest, ClearRemovesTheLastKeyAndKeepsItsParent) {
    Variant root = VariantMap{{"a", VariantMap{{"b", 5}}}, {"c", 1}};
    // Removing the only key of "a" leaves an empty map behind; parents are not pruned.
    ValueSetter::clear(root, "a/b");
    EXPECT_EQ(root, Variant(VariantMap{{"a", VariantMap{}}, {"c", 1}}));
    ValueSetter::clear(root, "c");
    EXPECT_EQ(root, Variant(VariantMap{{"a", VariantMap{}}}));
}

TEST(ValueSetterTest, ClearOfAMissingPathChangesNothing) {
    const Variant original = VariantMap{{"a", VariantMap{{"b", 5}}}};
    // The three paths miss at different depths: at the last key inside an existing map, at the
    // first of several keys, and at a lone key of the root. In none of them may a map be created
    // on the way, as set would do.
    for (const char* path : {"a/x", "x/y/z", "x"}) {
        SCOPED_TRACE(path);
        Variant root = original;
        testing_support::LogCapture log;
        ValueSetter::clear(root, path);
        EXPECT_EQ(root, original);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(ValueSetterTest, ClearThroughANonMapIsReportedByTheLookUp) {
    const Variant original = VariantMap{{"a", VariantMap{{"b", 5}}}};
    Variant root = original;
    testing_support::LogCapture log;
    // The walk reaches the integer at a/b with "c" and "d" still to go, so the report names "c",
    // the key that could not be looked up in it.
    ValueSetter::clear(root, "a/b/c/d");
    EXPECT_EQ(root, original);
    EXPECT_TRUE(log.contains("type = 2"));
    EXPECT_TRUE(log.contains("Assert failed: Fix me c"));
}

}  // namespace
