// Compact JSON text of engine values, appended into one buffer.
#include "vexa/utils/ValueJsonStringVisitor.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace vexa::utils {
namespace {

// Declared ahead because the list and map writers call it for their members while it calls them
// for nested containers. The recursion goes as deep as the value is nested, and every level
// appends to the same `out`.
void writeValue(const eng::Variant& value, std::string& out);

// Works byte by byte: the quote, the backslash and bytes below 0x20 are escaped, and the rest,
// including "/" and the bytes of multi-byte UTF-8 characters, is copied unchanged.
void writeQuoted(const std::string& text, std::string& out) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative there, pass as below 0x20 and be escaped by mistake.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void writeList(const eng::VariantList& list, std::string& out) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ',';
        writeValue(list[i], out);
    }
    out += ']';
}

// `keyText` turns a key into text, which lets string-keyed and integer-keyed maps share this body.
// JSON member names must be strings, so the integer key 7 is written as "7", quotes included.
// Members follow the map's own iteration order.
template <typename Map, typename KeyText>
void writeMap(const Map& map, KeyText keyText, std::string& out) {
    out += '{';
    bool first = true;
    for (const auto& member : map) {
        if (!first)
            out += ',';
        first = false;
        writeQuoted(keyText(member.first), out);
        out += ':';
        writeValue(member.second, out);
    }
    out += '}';
}

const std::string& sameText(const std::string& key) {
    return key;
}
std::string decimalText(int key) {
    return std::to_string(key);
}

void writeValue(const eng::Variant& value, std::string& out) {
    switch (value.type()) {
        case eng::VariantType::String:
            writeQuoted(value.asString(), out);
            break;
        case eng::VariantType::Array:
            writeList(value.asList(), out);
            break;
        case eng::VariantType::Map:
            writeMap(value.asMap(), sameText, out);
            break;
        case eng::VariantType::IntKeyMap:
            writeMap(value.asIntMap(), decimalText, out);
            break;
        case eng::VariantType::Null:
            out += "null";
            break;
        case eng::VariantType::Byte:
        case eng::VariantType::Integer:
        case eng::VariantType::Float:
        case eng::VariantType::Double:
        case eng::VariantType::Boolean:
            // Appended without quotes or escaping, so the value's own text form becomes the JSON
            // token as it stands.
            out += value.asString();
            break;
        default:
            ENG_ASSERT(false, "Invalid type!");
    }
}

}  // namespace

// Takes a root of any type, a bare scalar included, and picks the writer by its type; the other
// overloads start directly at a known container.
std::string ValueJsonStringVisitor::visit(const eng::Variant& value) {
    std::string out;
    writeValue(value, out);
    return out;
}

std::string ValueJsonStringVisitor::visit(const eng::VariantList& list) {
    std::string out;
    writeList(list, out);
    return out;
}

std::string ValueJsonStringVisitor::visitMap(const eng::VariantMap& map) {
    std::string out;
    writeMap(map, sameText, out);
    return out;
}

std::string ValueJsonStringVisitor::visitMap(const eng::VariantIntMap& map) {
    std::string out;
    writeMap(map, decimalText, out);
    return out;
}

}  // namespace vexa::utils
