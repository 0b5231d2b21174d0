// Reading JSON with RapidJSON's event reader, writing it with the game's own visitor.
#include "vexa/utils/JsonUtils.h"

#include <rapidjson/reader.h>

#include <new>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "vexa/utils/JsonValueConverter.h"
#include "vexa/utils/ValueJsonStringVisitor.h"

namespace vexa::utils {
namespace {

// The document of the whole text, or nothing when it is not JSON. Texts are decoded in place in
// a copy of the text, which leaves the reader's own stack unused: its first growth does pointer
// arithmetic on null, which the undefined-behaviour sanitizer stops at. The reader stops at a
// zero byte, so a text with bytes after one is refused rather than read in part.
std::optional<eng::Variant> readDocument(const std::string& text) {
    try {
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        JsonValueConverter converter;
        rapidjson::InsituStringStream stream(buffer.data());
        rapidjson::Reader reader;
        const rapidjson::ParseResult result =
            reader.Parse<rapidjson::kParseInsituFlag>(stream, converter);
        if (result.IsError() || stream.Tell() != text.size())
            return std::nullopt;
        return converter.getValue();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace

eng::Variant JsonUtils::parse(const std::string& text, bool* ok) {
    std::optional<eng::Variant> document = readDocument(text);
    if (ok)
        *ok = document.has_value();
    return document ? std::move(*document) : eng::Variant();
}

bool JsonUtils::parse(const std::string& text, eng::VariantMap& out) {
    bool parsed = false;
    eng::Variant document = parse(text, &parsed);
    if (document.type() == eng::VariantType::Map)
        out = std::move(document.asMap());
    return parsed;
}

eng::Variant JsonUtils::json2Value(const rapidjson::Value& value) {
    JsonValueConverter converter;
    if (!value.Accept(converter))
        return eng::Variant();
    return converter.getValue();
}

std::string JsonUtils::toJsonString(const eng::VariantMap& map) {
    return ValueJsonStringVisitor::visitMap(map);
}

std::string JsonUtils::toJsonString(const eng::VariantList& list) {
    return ValueJsonStringVisitor::visit(list);
}

std::string JsonUtils::toJsonString(const eng::Variant& value) {
    const eng::VariantType type = value.type();
    ENG_ASSERT(type == eng::VariantType::Map || type == eng::VariantType::IntKeyMap ||
                   type == eng::VariantType::Array,
               "Only map and vector are valid");
    return ValueJsonStringVisitor::visit(value);
}

}  // namespace vexa::utils
