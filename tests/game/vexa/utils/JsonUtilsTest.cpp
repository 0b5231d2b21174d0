// Reading JSON text into engine values: the number rules, texts, roots, bad and deep input.
#include "vexa/utils/JsonUtils.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "vexa/utils/JsonValueConverter.h"

namespace {

using eng::Variant;
using eng::VariantList;
using eng::VariantMap;
using vexa::utils::JsonUtils;

// Uses EXPECT and not ASSERT, so a refused text is reported with its content while the test goes
// on with whatever value the parser returned.
Variant parseOk(const std::string& text) {
    bool ok = false;
    Variant value = JsonUtils::parse(text, &ok);
    EXPECT_TRUE(ok) << text;
    return value;
}

// Writes all the openings before the closings, so nested("[", "]", 3) gives "[[[]]]". An empty
// `close` gives a text whose containers are never ended.
std::string nested(const std::string& open, const std::string& close, std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += open;
    for (std::size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonUtilsParse, NestedObjectsAndArrays) {
    testing_support::LogCapture log;
    const Variant value = parseOk(R"({"a": 1, "b": [true, 2.5, "x"], "c": {"d": "e"}})");
    const VariantMap expected{
        {"a", 1},
        {"b", VariantList{true, 2.5, "x"}},
        {"c", VariantMap{{"d", "e"}}},
    };
    EXPECT_EQ(value, Variant(expected));
    // The type is checked apart from the equality above, to pin that a number with a fraction is
    // held as a double.
    EXPECT_EQ(value.asMap().at("b").asList().at(1).type(), eng::VariantType::Double);
    EXPECT_FALSE(log.contains("Assert failed"));
}

TEST(JsonUtilsParse, NullsAndRepeatedNames) {
    // A null member keeps its name in the map with a null value; it is not dropped.
    EXPECT_EQ(parseOk(R"({"a": null, "b": 2})"), Variant(VariantMap{{"a", Variant()}, {"b", 2}}));
    EXPECT_EQ(parseOk("[null, 1]"), Variant(VariantList{Variant(), 1}));
    // With a repeated name the last value wins, so the map ends with one entry, 2.
    EXPECT_EQ(parseOk(R"({"a": 1, "a": 2})"), Variant(VariantMap{{"a", 2}}));
}

TEST(JsonUtilsParse, NumberRules) {
    // A whole number that fits a 32-bit int becomes an int; outside that range it is kept as text,
    // so no digit is lost: 2147483647 is an int, 2147483648 the text "2147483648". A fraction or
    // an exponent makes a double even when the value is whole, as 1e2 does. The lowest int is
    // written as a subtraction because 2147483648 is not an int literal.
    const std::pair<const char*, Variant> cases[] = {
        {"0", 0},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", "2147483648"},
        {"4294967295", "4294967295"},
        {"-2147483649", "-2147483649"},
        {"18446744073709551615", "18446744073709551615"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"1.0", 1.0},
        {"1e2", 100.0},
        {"2.5E-1", 0.25},
        {"-0.5", -0.5},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(parseOk(std::string("[") + number + "]").asList().at(0), expected) << number;
    }
}

TEST(JsonUtilsParse, TextsAreDecoded) {
    const Variant value =
        parseOk(R"(["\"\\\/\b\f\n\r\t", "\u00e9\u0000x", "\ud83d\ude00", "é→", ""])");
    const VariantList expected{
        "\"\\/\b\f\n\r\t", std::string("\xc3\xa9\0x", 4), "\xf0\x9f\x98\x80", "é→", "",
    };
    EXPECT_EQ(value, Variant(expected));
    EXPECT_EQ(parseOk(R"({"a\nb": 1})"), Variant(VariantMap{{"a\nb", 1}}));
}

TEST(JsonUtilsParse, RootsOtherThanObjects) {
    EXPECT_EQ(parseOk("[1, 2]"), Variant(VariantList{1, 2}));
    EXPECT_EQ(parseOk(" 42 "), Variant(42));
    EXPECT_EQ(parseOk("\"x\""), Variant("x"));
    EXPECT_EQ(parseOk("null"), Variant());

    // The map overload reports success for any valid JSON, but a root that is not an object leaves
    // `out` as it was. A true result therefore does not prove that the map was filled.
    for (const char* text : {"[1, 2]", "42", "null"}) {
        VariantMap out{{"kept", 1}};
        EXPECT_TRUE(JsonUtils::parse(text, out)) << text;
        EXPECT_EQ(out, (VariantMap{{"kept", 1}})) << text;
    }
    // An object root replaces the map's contents and does not merge into them: "kept" is gone
    // afterwards.
    VariantMap out{{"kept", 1}};
    EXPECT_TRUE(JsonUtils::parse(R"({"status": "OK"})", out));
    EXPECT_EQ(out, (VariantMap{{"status", "OK"}}));
}

TEST(JsonUtilsParse, TextThatIsNotJsonFails) {
    testing_support::LogCapture log;
    // The two texts built with a length hold a raw zero byte, which a plain literal would cut off:
    // 2 + 1 + 2 bytes make the 5. Well-formed numbers beyond the range of a double, such as 1e400,
    // count as bad text too.
    const std::string bad[] = {
        "",
        "   ",
        "{",
        R"({"a": 1)",
        R"({"a": })",
        "[1,]",
        "{'a': 1}",
        R"({a: 1})",
        "nul",
        "NaN",
        "[01]",
        "[1e400]",
        "[-9223372036854771E308]",
        R"("unterminated)",
        R"({"a": 1} x)",
        "{}{}",
        std::string("{}\0{}", 5),
        std::string("[\"a\0b\"]", 7),
        "<html>Bad Gateway</html>",
    };
    for (const std::string& text : bad) {
        // Starts as true so that the check below passes only if the parser itself writes false.
        bool ok = true;
        EXPECT_TRUE(JsonUtils::parse(text, &ok).isNull()) << text;
        EXPECT_FALSE(ok) << text;
        VariantMap out{{"kept", 1}};
        EXPECT_FALSE(JsonUtils::parse(text, out)) << text;
        // A failed parse must not leave a half-read object in the caller's map.
        EXPECT_EQ(out, (VariantMap{{"kept", 1}})) << text;
    }
    EXPECT_EQ(JsonUtils::parse("{"), Variant());
    EXPECT_FALSE(log.contains("Assert failed"));
}

TEST(JsonUtilsParse, DepthIsBounded) {
    // Taken from the converter, so the test follows the limit when it changes. Exactly `limit`
    // levels are accepted and one more is refused.
    const std::size_t limit = vexa::utils::JsonValueConverter::kMaxDepth;
    EXPECT_EQ(parseOk(nested("[", "]", limit)).type(), eng::VariantType::Array);

    testing_support::LogCapture log;
    // The long texts would exhaust the stack of a reader that calls itself once per level. The
    // last one opens two levels per repetition, 200000 in all.
    const std::string tooDeep[] = {
        nested("[", "]", limit + 1),
        nested("{\"a\":", "}", limit + 1),
        nested("[", "", 1000000),
        nested("{\"a\":[", "]}", 100000),
    };
    for (const std::string& text : tooDeep) {
        bool ok = true;
        // The text is not added to the message here, since it can be a million characters long.
        EXPECT_TRUE(JsonUtils::parse(text, &ok).isNull());
        EXPECT_FALSE(ok);
    }
    EXPECT_FALSE(log.contains("Assert failed"));
}

TEST(JsonUtilsParse, HugeBodies) {
    const std::string longText(8 << 20, 'x');
    std::string many = "[";
    for (int i = 0; i < 200000; ++i)
        many += std::to_string(i) + ",";
    // Turns the last comma into the closing bracket, so "[0,1," becomes "[0,1]".
    many.back() = ']';
    const std::string body = R"({"text": ")" + longText + R"(", "many": )" + many + "}";

    const Variant value = parseOk(body);
    EXPECT_EQ(value.asMap().at("text").asString().size(), longText.size());
    EXPECT_EQ(value.asMap().at("many").asList().size(), 200000u);
    EXPECT_EQ(value.asMap().at("many").asList().back(), Variant(199999));

    // The first cut drops only the final brace. The other two end inside the long text, which
    // starts after the first 10 characters.
    for (std::size_t cut : {body.size() - 1, body.size() / 2, std::size_t{20}}) {
        bool ok = true;
        EXPECT_TRUE(JsonUtils::parse(body.substr(0, cut), &ok).isNull());
        EXPECT_FALSE(ok);
    }
}

TEST(JsonUtilsParse, HeldRapidJsonValuesConvertTheSameWay) {
    // The last number is one past the 32-bit unsigned range, so the conversion of a held document
    // must apply the same number-to-text rule as the parser.
    const char* text = R"({"a": [1, 2.5, null, "x"], "b": {"c": false}, "d": 4294967296})";
    rapidjson::Document document;
    document.Parse(text);
    ASSERT_FALSE(document.HasParseError());
    EXPECT_EQ(JsonUtils::json2Value(document), parseOk(text));
    EXPECT_EQ(JsonUtils::json2Value(document["a"]), Variant(VariantList{1, 2.5, Variant(), "x"}));

    rapidjson::Document deep;
    deep.Parse(nested("[", "]", vexa::utils::JsonValueConverter::kMaxDepth + 1).c_str());
    // RapidJSON accepts this depth by itself, so the null result below comes from the conversion's
    // own limit.
    ASSERT_FALSE(deep.HasParseError());
    EXPECT_TRUE(JsonUtils::json2Value(deep).isNull());
}

}  // namespace
