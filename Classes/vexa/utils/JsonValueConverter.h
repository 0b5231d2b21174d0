// The JSON reader's event handler that builds the engine's values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace vexa::utils {

// Receives a JSON reader's events in document order and builds the matching engine value:
// objects become string-keyed maps (a repeated member name keeps its last value), arrays value
// arrays, numbers with a fraction or an exponent doubles, other numbers in the signed 32-bit
// range integers and integers beyond that range their exact decimal text.
//
// Every event returns true, so the walk runs to the end, with two exceptions that stop it: the
// start of an object or array nested deeper than `kMaxDepth` (nothing the game reads nests that
// deep, and the bound keeps the values' recursive copies, comparisons and destructors off the
// end of the stack), and a number too large for a double.
class JsonValueConverter {
  public:
    static constexpr std::size_t kMaxDepth = 512;

    // One open object or array.
    struct StackItem {
        explicit StackItem(bool isMap);

        eng::Variant value;  // an empty map or an empty array to be filled
        std::string key;     // the member name waiting for its value
        // Names and values a map has received: even means the next value is a member name.
        int count = 0;
    };

    bool Null();
    bool Bool(bool b);
    bool Int(int i);
    bool Uint(unsigned u);
    bool Int64(std::int64_t i);
    bool Uint64(std::uint64_t u);
    bool Double(double d);
    // Only reached with the reader's numbers-as-text flag, which the game does not use.
    bool RawNumber(const char* text, unsigned length, bool copy);
    bool String(const char* text, unsigned length, bool copy);
    bool Key(const char* text, unsigned length, bool copy);
    bool StartObject();
    bool EndObject(unsigned memberCount);
    bool StartArray();
    bool EndArray(unsigned elementCount);

    // Puts one finished value in place: into the open array, under the open map's pending
    // name, or as that map's next member name. Outside any object or array it becomes the
    // document itself.
    void value(eng::Variant v);

    // The finished document: the outermost object or array, or a document that is a bare
    // scalar. Reports "Must be 1 - got N" when the walk did not leave exactly one object or
    // array open (and none was a scalar), and then gives the outermost one or null.
    const eng::Variant& getValue() const;

  private:
    bool push(bool isMap);
    void pop(eng::VariantType expected);

    std::vector<StackItem> stack_;
    eng::Variant scalarDocument_;
    bool hasScalarDocument_ = false;
};

}  // namespace vexa::utils
