// XML property lists over pugixml: a strict reader and a writer of the standard layout.
#include "engine/platform/PropertyList.h"

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

// Deep enough for any real file; the limit keeps a hostile file from exhausting the stack.
const int kMaxDepth = 256;

// Line ends are kept as they are, so a text holding "\r" reads back unchanged; a whitespace-only
// <string> keeps its whitespace.
const unsigned kParseOptions =
    (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;

// Turns a parsed document into nested Variants by recursive descent: readTop finds the single top
// <dict>, readValue picks a reader by element name, and readDict and readArray call readValue
// again one level deeper. The first problem unwinds the whole recursion with its reason kept. The
// caller's error string is held by reference and must outlive the Reader.
class Reader {
  public:
    explicit Reader(std::string& error) : error_(error) {}

    bool readTop(const pugi::xml_document& document, VariantMap& map) {
        pugi::xml_node plist = document.document_element();
        if (std::strcmp(plist.name(), "plist") != 0) {
            return fail("the root element is not <plist>");
        }
        pugi::xml_node top;
        for (pugi::xml_node child : plist.children()) {
            if (!isElement(child)) {
                if (!isBlank(child)) {
                    return fail("text inside <plist>");
                }
            } else if (top) {
                return fail("more than one value inside <plist>");
            } else {
                top = child;
            }
        }
        if (!top || std::strcmp(top.name(), "dict") != 0) {
            return fail("<plist> holds no <dict>");
        }
        // Read into a local, so `map` changes only when the whole tree was good. The top <dict>
        // counts as level 1.
        Variant value;
        if (!readValue(top, 1, value)) {
            return false;
        }
        map = std::move(value.asMap());
        return true;
    }

  private:
    static bool isElement(pugi::xml_node node) { return node.type() == pugi::node_element; }

    // Whitespace can still arrive as a text node, for example in "<dict> </dict>", where it is the
    // only child and kParseOptions keeps it. The text is blank when skipping spaces, tabs and line
    // ends lands on the terminating zero.
    static bool isBlank(pugi::xml_node node) {
        const char* text = node.value();
        return text[std::strspn(text, " \t\r\n")] == '\0';
    }

    bool fail(const std::string& reason) {
        error_ = reason;
        return false;
    }

    bool readValue(pugi::xml_node node, int depth, Variant& out) {
        // Tested before descending, which bounds the recursion. Leaves count too: with the top
        // <dict> at level 1, a <string> directly inside a container at level 256 is level 257 and
        // is refused.
        if (depth > kMaxDepth) {
            return fail("nested too deeply");
        }
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) {
            return readDict(node, depth, out);
        }
        if (std::strcmp(name, "array") == 0) {
            return readArray(node, depth, out);
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out = Variant(name[0] == 't');
            return true;
        }
        std::string text;
        if (!readText(node, text)) {
            return false;
        }
        if (std::strcmp(name, "string") == 0) {
            out = Variant(std::move(text));
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            return readInteger(trimmed(text), out);
        }
        if (std::strcmp(name, "real") == 0) {
            return readReal(trimmed(text), out);
        }
        return fail(std::string("unexpected element <") + name + ">");
    }

    // The text content of a leaf element; an element inside it makes it malformed.
    bool readText(pugi::xml_node node, std::string& text) {
        for (pugi::xml_node child : node.children()) {
            if (isElement(child)) {
                return fail(std::string("element inside <") + node.name() + ">");
            }
            // The text can be split over several nodes: "a<![CDATA[b]]>c" has three, joined here
            // to "abc". An empty element has none and leaves `text` empty.
            text += child.value();
        }
        return true;
    }

    // The number readers need this because strtoll and strtod stop at trailing blanks, which would
    // then look like garbage: "\n12\n" must become "12".
    static std::string trimmed(const std::string& text) {
        std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) {
            return std::string();
        }
        std::size_t last = text.find_last_not_of(" \t\r\n");
        return text.substr(first, last - first + 1);
    }

    bool readInteger(const std::string& text, Variant& out) {
        char* end = nullptr;
        // strtoll reports overflow through errno but never resets it, so an older ERANGE would
        // fail a good number.
        errno = 0;
        long long value = std::strtoll(text.c_str(), &end, 10);
        // Empty text needs its own test: strtoll then stops at once on the terminating zero, which
        // looks like a complete parse. "12x" stops at the x and fails.
        if (text.empty() || *end != '\0' || errno == ERANGE) {
            return fail("bad integer " + text);
        }
        if (value >= INT_MIN && value <= INT_MAX) {
            out = Variant(static_cast<int>(value));
        } else {
            // 3000000000 is above INT_MAX and becomes the Double 3000000000.0. Beyond 2^53 the
            // nearest double is taken, so the last digits may change.
            out = Variant(static_cast<double>(value));
        }
        return true;
    }

    bool readReal(const std::string& text, Variant& out) {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') {
            return fail("bad real " + text);
        }
        out = Variant(value);
        return true;
    }

    bool readDict(pugi::xml_node node, int depth, Variant& out) {
        VariantMap& map = out.asMap();
        // Null while a <key> is expected, set while its value is. An empty <key/> gives "" and not
        // null, so it still counts as a key. The pointer refers to text owned by the document,
        // which lives through the whole read.
        const char* key = nullptr;
        for (pugi::xml_node child : node.children()) {
            if (!isElement(child)) {
                if (!isBlank(child)) {
                    return fail("text inside <dict>");
                }
            } else if (key == nullptr) {
                if (std::strcmp(child.name(), "key") != 0) {
                    return fail("a <dict> value without <key>");
                }
                key = child.child_value();
            } else {
                // Read into a fresh value: a repeated key replaces the earlier value.
                Variant value;
                if (!readValue(child, depth + 1, value)) {
                    return false;
                }
                map[key] = std::move(value);
                key = nullptr;
            }
        }
        return key == nullptr || fail(std::string("no value for the key ") + key);
    }

    bool readArray(pugi::xml_node node, int depth, Variant& out) {
        VariantList& list = out.asList();
        for (pugi::xml_node child : node.children()) {
            if (!isElement(child)) {
                if (!isBlank(child)) {
                    return fail("text inside <array>");
                }
                continue;
            }
            // The slot is added first and filled in place. Its reference stays valid because the
            // nested read grows only containers inside this item, not `list` itself.
            list.emplace_back();
            if (!readValue(child, depth + 1, list.back())) {
                return false;
            }
        }
        return true;
    }

    std::string& error_;
};

// Seventeen significant digits are enough for strtod to give back the same finite double: 0.1 is
// written as 0.10000000000000001, 0.5 simply as 0.5.
std::string realText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

void writeValue(pugi::xml_node parent, const Variant& value);

void writeDict(pugi::xml_node parent, const VariantMap& map) {
    pugi::xml_node dict = parent.append_child("dict");
    for (const auto& entry : map) {
        // Tested before the key is written: writeValue adds no element for null, and a <key>
        // without its value would make readDict refuse the text later.
        if (entry.second.isNull()) {
            continue;
        }
        dict.append_child("key").text().set(entry.first.c_str());
        writeValue(dict, entry.second);
    }
}

void writeValue(pugi::xml_node parent, const Variant& value) {
    switch (value.type()) {
        case VariantType::Null:
            // In an array a null simply disappears and later items move down: 1, null, 2 reads
            // back as 1, 2.
            return;
        case VariantType::Byte:
        case VariantType::Integer:
            parent.append_child("integer").text().set(value.asString().c_str());
            return;
        case VariantType::Float:
        case VariantType::Double:
            parent.append_child("real").text().set(realText(value.asDouble()).c_str());
            return;
        case VariantType::Boolean:
            parent.append_child(value.asBool() ? "true" : "false");
            return;
        case VariantType::String:
            parent.append_child("string").text().set(value.asString().c_str());
            return;
        case VariantType::Array: {
            pugi::xml_node array = parent.append_child("array");
            for (const Variant& item : value.asList()) {
                writeValue(array, item);
            }
            return;
        }
        case VariantType::Map:
            writeDict(parent, value.asMap());
            return;
        case VariantType::IntKeyMap: {
            // The keys are sorted again as text, so 2 and 10 come out as "10", "2". Different ints
            // have different decimal texts, so emplace drops nothing. Reading the result back
            // gives a text-keyed Map.
            VariantMap byText;
            for (const auto& entry : value.asIntMap()) {
                byText.emplace(std::to_string(entry.first), entry.second);
            }
            writeDict(parent, byText);
            return;
        }
    }
}

}  // namespace

// There are two stages that can fail: pugixml refuses text that is not well-formed XML, with an
// offset in the reason, and Reader refuses well-formed XML of another shape. `error` is written
// only on failure, so a caller's old text survives a success.
bool PropertyList::parse(const std::string& text, VariantMap& map, std::string* error) {
    map.clear();
    std::string reason;
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), kParseOptions);
    bool ok = false;
    if (!parsed) {
        reason = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
    } else {
        ok = Reader(reason).readTop(document, map);
    }
    if (!ok) {
        map.clear();
        if (error != nullptr) {
            *error = reason;
        }
    }
    return ok;
}

// Nodes are saved in the order they are appended, so the declaration and the document type must
// come before <plist>. pugixml escapes characters such as & and < while saving, which is why the
// writers set texts raw.
std::string PropertyList::serialise(const VariantMap& map) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeDict(plist, map);
    std::ostringstream out;
    document.save(out, "\t", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

// A valid file with an empty <dict> also gives an empty map, but without a log line; a caller that
// must tell the cases apart needs parse().
VariantMap PropertyList::read(const std::string& path) {
    VariantMap map;
    std::string text;
    int error = fileio::readWhole(path, text);
    if (error != 0) {
        log("PropertyList: cannot read %s: %s", path.c_str(), std::strerror(error));
        return map;
    }
    std::string reason;
    if (!parse(text, map, &reason)) {
        log("PropertyList: %s is not a property list: %s", path.c_str(), reason.c_str());
    }
    return map;
}

bool PropertyList::write(const VariantMap& map, const std::string& path) {
    return Files::instance().writeText(path, serialise(map));
}

}  // namespace eng
