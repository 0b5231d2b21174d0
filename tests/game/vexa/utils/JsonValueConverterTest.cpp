// The converter's own checks when it is driven out of order.
#include "vexa/utils/JsonValueConverter.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using eng::Variant;
using vexa::utils::JsonValueConverter;

// The calls are made by hand in an order no JSON text can give: the 7 arrives where a member name
// is due, so it becomes the name "7" and `true` its value.
TEST(JsonValueConverter, NonTextMemberNameIsReportedAndUsedByItsText) {
    testing_support::LogCapture log;
    JsonValueConverter converter;
    converter.StartObject();
    converter.Int(7);
    converter.Bool(true);
    converter.EndObject(1);
    EXPECT_EQ(converter.getValue(), Variant(eng::VariantMap{{"7", true}}));
    EXPECT_EQ(log.count("Assert failed: Key must be a string"), 1);
}

TEST(JsonValueConverter, MismatchedEndIsReported) {
    testing_support::LogCapture log;
    JsonValueConverter converter;
    converter.StartArray();
    converter.EndObject(0);
    EXPECT_EQ(log.count("Assert failed: Something wrong here"), 1);
}

// A finished walk leaves exactly one value. A fresh converter has none, and two open arrays count
// as two.
TEST(JsonValueConverter, UnfinishedWalkIsReported) {
    testing_support::LogCapture log;
    JsonValueConverter empty;
    EXPECT_TRUE(empty.getValue().isNull());
    EXPECT_EQ(log.count("Assert failed: Must be 1 - got 0"), 1);

    JsonValueConverter open;
    open.StartArray();
    open.StartArray();
    open.Int(1);
    // The outer array comes back empty because the inner one, holding the 1, joins it only when it
    // is ended.
    EXPECT_EQ(open.getValue(), Variant(eng::VariantList{}));
    EXPECT_EQ(log.count("Assert failed: Must be 1 - got 2"), 1);
}

}  // namespace
