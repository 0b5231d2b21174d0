// Building engine values from the JSON reader's events.
#include "vexa/utils/JsonValueConverter.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/base/Log.h"

namespace vexa::utils {
namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// Integers outside the engine's 32-bit range keep every digit as text rather than wrapping.
template <typename Integer>
eng::Variant integerValue(Integer number) {
    bool fits = number <= static_cast<Integer>(kIntMax);
    if constexpr (std::is_signed_v<Integer>)
        fits = fits && number >= static_cast<Integer>(kIntMin);
    if (fits)
        return eng::Variant(static_cast<int>(number));
    return eng::Variant(std::to_string(number));
}

}  // namespace

JsonValueConverter::StackItem::StackItem(bool isMap)
    : value(isMap ? eng::Variant(eng::VariantMap()) : eng::Variant(eng::VariantList())) {}

bool JsonValueConverter::Null() {
    value(eng::Variant());
    return true;
}

bool JsonValueConverter::Bool(bool b) {
    value(eng::Variant(b));
    return true;
}

bool JsonValueConverter::Int(int i) {
    value(eng::Variant(i));
    return true;
}

bool JsonValueConverter::Uint(unsigned u) {
    value(integerValue(u));
    return true;
}

bool JsonValueConverter::Int64(std::int64_t i) {
    value(integerValue(i));
    return true;
}

bool JsonValueConverter::Uint64(std::uint64_t u) {
    value(integerValue(u));
    return true;
}

// The reader refuses exponents beyond the double range but lets long mantissas overflow to
// infinity, which no JSON text can hold; such a number stops the walk like a too-large exponent.
bool JsonValueConverter::Double(double d) {
    if (!std::isfinite(d))
        return false;
    value(eng::Variant(d));
    return true;
}

bool JsonValueConverter::RawNumber(const char* text, unsigned length, bool copy) {
    return String(text, length, copy);
}

bool JsonValueConverter::String(const char* text, unsigned length, bool /*copy*/) {
    value(eng::Variant(std::string(text, length)));
    return true;
}

bool JsonValueConverter::Key(const char* text, unsigned length, bool copy) {
    return String(text, length, copy);
}

bool JsonValueConverter::StartObject() {
    return push(true);
}

bool JsonValueConverter::EndObject(unsigned /*memberCount*/) {
    pop(eng::VariantType::Map);
    return true;
}

bool JsonValueConverter::StartArray() {
    return push(false);
}

bool JsonValueConverter::EndArray(unsigned /*elementCount*/) {
    pop(eng::VariantType::Array);
    return true;
}

void JsonValueConverter::value(eng::Variant v) {
    if (stack_.empty()) {
        scalarDocument_ = std::move(v);
        hasScalarDocument_ = true;
        return;
    }
    StackItem& top = stack_.back();
    if (top.value.type() != eng::VariantType::Map) {
        top.value.asList().push_back(std::move(v));
        return;
    }
    if (top.count % 2 == 1) {
        top.value.asMap()[top.key] = std::move(v);
    } else {
        ENG_ASSERT(v.type() == eng::VariantType::String, "Key must be a string");
        top.key = v.asString();
    }
    ++top.count;
}

const eng::Variant& JsonValueConverter::getValue() const {
    if (hasScalarDocument_)
        return scalarDocument_;
    ENG_ASSERT(stack_.size() == 1, "Must be 1 - got " + std::to_string(stack_.size()));
    return stack_.empty() ? eng::Variant::Null : stack_.front().value;
}

bool JsonValueConverter::push(bool isMap) {
    if (stack_.size() >= kMaxDepth)
        return false;
    stack_.emplace_back(isMap);
    return true;
}

// The outermost item stays on the stack as the document; inner ones move into their parent.
void JsonValueConverter::pop(eng::VariantType expected) {
    ENG_ASSERT(!stack_.empty() && stack_.back().value.type() == expected, "Something wrong here");
    if (stack_.size() <= 1)
        return;
    eng::Variant finished = std::move(stack_.back().value);
    stack_.pop_back();
    value(std::move(finished));
}

}  // namespace vexa::utils
