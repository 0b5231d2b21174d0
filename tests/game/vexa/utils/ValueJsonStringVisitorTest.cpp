// Writing engine values as compact JSON text: forms, order, escaping and the round trip.
#include "vexa/utils/ValueJsonStringVisitor.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "vexa/utils/JsonUtils.h"

namespace {

using eng::Variant;
using eng::VariantIntMap;
using eng::VariantList;
using eng::VariantMap;
using vexa::utils::JsonUtils;
using vexa::utils::ValueJsonStringVisitor;

TEST(ValueJsonStringVisitor, CompactContainers) {
    EXPECT_EQ(JsonUtils::toJsonString(VariantMap{{"k", "x"}}), R"({"k":"x"})");
    EXPECT_EQ(JsonUtils::toJsonString(VariantList{1, "a"}), R"([1,"a"])");
    EXPECT_EQ(JsonUtils::toJsonString(VariantMap{}), "{}");
    EXPECT_EQ(JsonUtils::toJsonString(VariantList{}), "[]");
    const VariantMap body{
        {"list", VariantList{VariantMap{{"id", 7}}, VariantList{}}},
        {"device_id", "abc"},
        {"time_zone", 2},
    };
    // Members come out in the map's sorted order, not the order they were listed in, so equal maps
    // give equal text.
    EXPECT_EQ(JsonUtils::toJsonString(body),
              R"({"device_id":"abc","list":[{"id":7},[]],"time_zone":2})");
    // Int keys are sorted as numbers, 2 before 10, where text order would put "10" first. They are
    // quoted because JSON names must be strings.
    EXPECT_EQ(ValueJsonStringVisitor::visitMap(VariantIntMap{{10, true}, {2, "x"}}),
              R"({"2":"x","10":true})");
}

TEST(ValueJsonStringVisitor, ScalarForms) {
    // A float is written with 7 decimals and a double with 16. The 8-bit value 65 must come out as
    // a number, not as the letter with that code.
    const std::pair<Variant, const char*> cases[] = {
        {Variant(1.5f), "1.5000000"}, {Variant(0.25), "0.2500000000000000"},
        {Variant(-3), "-3"},          {Variant(true), "true"},
        {Variant(false), "false"},    {Variant(std::uint8_t{65}), "65"},
        {Variant(), "null"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ValueJsonStringVisitor::visit(VariantList{value}), std::string("[") + text + "]");
    }
}

TEST(ValueJsonStringVisitor, TextsAndNamesAreEscaped) {
    const std::pair<std::string, const char*> cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\dir", R"("C:\\dir")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"/ é \x7f", "\"/ é \x7f\""},
    };
    for (const auto& [text, json] : cases) {
        EXPECT_EQ(ValueJsonStringVisitor::visit(Variant(text)), json);
    }
    EXPECT_EQ(JsonUtils::toJsonString(VariantMap{{"a\"b", 1}}), R"({"a\"b":1})");
}

TEST(ValueJsonStringVisitor, OnlyContainersAreDocuments) {
    testing_support::LogCapture log;
    EXPECT_EQ(JsonUtils::toJsonString(Variant(VariantMap{{"a", 1}})), R"({"a":1})");
    EXPECT_EQ(JsonUtils::toJsonString(Variant(VariantIntMap{{1, 2}})), R"({"1":2})");
    EXPECT_EQ(JsonUtils::toJsonString(Variant(VariantList{})), "[]");
    EXPECT_FALSE(log.contains("Assert failed"));

    // A scalar root is still written, but it is reported once. The three container kinds above
    // pass without a report.
    EXPECT_EQ(JsonUtils::toJsonString(Variant(5)), "5");
    EXPECT_EQ(log.count("Assert failed: Only map and vector are valid"), 1);
}

TEST(ValueJsonStringVisitor, WrittenTextReadsBackEqual) {
    // Holds only values that keep their type on the way back: ints within 32 bits, and fractions
    // that the written decimals give exactly. An int-keyed map would return with text names, and a
    // whole number beyond 32 bits as text.
    const VariantMap original{
        {"quote \" and \\", "line\nbreak\ttab \x01 é"},
        {"numbers", VariantList{0, -2147483647 - 1, 2147483647, 0.25, -1.5}},
        {"flags", VariantMap{{"on", true}, {"off", false}, {"none", Variant()}}},
        {"", ""},
    };
    bool ok = false;
    EXPECT_EQ(JsonUtils::parse(JsonUtils::toJsonString(original), &ok), Variant(original));
    EXPECT_TRUE(ok);
}

}  // namespace
