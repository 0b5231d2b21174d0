// Variant storage, conversions and text forms.
#include "engine/base/Variant.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

// Stores one value under a type tag: in the scalar field, in the text, or in a container on the
// heap. The scalar getters convert from the stored type and leave the value alone, while the
// non-const container getters replace a value of another type with an empty container. Copies
// duplicate the container; moves hand it over and mark the source Null.
const Variant Variant::Null;

namespace {

// The const container getters return references to these when the variant holds no such container,
// so their callers get a valid reference for every type.
const VariantList kEmptyList;
const VariantMap kEmptyMap;
const VariantIntMap kEmptyIntMap;

// Values beyond the int range read as its nearest end (a cast would be undefined); NaN as 0.
int saturatedInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Leading digits as atoi reads them, held to the int range.
int saturatedInt(const std::string& text) {
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

std::string formatFixed(double value, int decimals) {
    // Large enough for the widest call here: a double near 1e308 with 16 decimals takes a sign,
    // 309 digits, a point and 16 decimals, 327 characters in all.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace

Variant::Variant(std::uint8_t value) : type_(VariantType::Byte) {
    scalar_.byteValue = value;
}
Variant::Variant(int value) : type_(VariantType::Integer) {
    scalar_.intValue = value;
}
Variant::Variant(float value) : type_(VariantType::Float) {
    scalar_.floatValue = value;
}
Variant::Variant(double value) : type_(VariantType::Double) {
    scalar_.doubleValue = value;
}
Variant::Variant(bool value) : type_(VariantType::Boolean) {
    scalar_.boolValue = value;
}
// A null pointer becomes an empty text of type String, not a Null variant; std::string cannot be
// built from null.
Variant::Variant(const char* value) : type_(VariantType::String), text_(value ? value : "") {}
Variant::Variant(std::string value) : type_(VariantType::String), text_(std::move(value)) {}
Variant::Variant(VariantList value)
    : type_(VariantType::Array), list_(std::make_unique<VariantList>(std::move(value))) {}
Variant::Variant(VariantMap value)
    : type_(VariantType::Map), map_(std::make_unique<VariantMap>(std::move(value))) {}
Variant::Variant(VariantIntMap value)
    : type_(VariantType::IntKeyMap), intMap_(std::make_unique<VariantIntMap>(std::move(value))) {}

Variant::Variant(const Variant& other) {
    copyFrom(other);
}

Variant::Variant(Variant&& other) noexcept
    : type_(other.type_),
      scalar_(other.scalar_),
      text_(std::move(other.text_)),
      list_(std::move(other.list_)),
      map_(std::move(other.map_)),
      intMap_(std::move(other.intMap_)) {
    // The moved-from container pointers are null now, so the tag must change too; with the old
    // tag, the non-const asList() would dereference a null pointer.
    other.type_ = VariantType::Null;
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        // Copying first leaves this value untouched if an allocation throws, and keeps the source
        // alive when it sits inside this variant's own container, as in v = v.asList()[0].
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        scalar_ = other.scalar_;
        text_ = std::move(other.text_);
        list_ = std::move(other.list_);
        map_ = std::move(other.map_);
        intMap_ = std::move(other.intMap_);
        // As in the move constructor, the tag must follow the containers that were handed over.
        other.type_ = VariantType::Null;
    }
    return *this;
}

Variant::~Variant() = default;

// Gives this variant its own container, so later changes to one copy do not show in the other. It
// does not reset containers that the source lacks, so it expects a freshly constructed target.
void Variant::copyFrom(const Variant& other) {
    type_ = other.type_;
    scalar_ = other.scalar_;
    text_ = other.text_;
    if (other.list_)
        list_ = std::make_unique<VariantList>(*other.list_);
    if (other.map_)
        map_ = std::make_unique<VariantMap>(*other.map_);
    if (other.intMap_)
        intMap_ = std::make_unique<VariantIntMap>(*other.intMap_);
}

std::uint8_t Variant::asByte() const {
    // Goes through int and keeps the low 8 bits: 300 gives 44 and -1 gives 255.
    return static_cast<std::uint8_t>(asInt());
}

int Variant::asInt() const {
    switch (type_) {
        case VariantType::Byte:
            return scalar_.byteValue;
        case VariantType::Integer:
            return scalar_.intValue;
        case VariantType::Float:
            return saturatedInt(static_cast<double>(scalar_.floatValue));
        case VariantType::Double:
            return saturatedInt(scalar_.doubleValue);
        case VariantType::Boolean:
            return scalar_.boolValue ? 1 : 0;
        case VariantType::String:
            return saturatedInt(text_);
        default:
            return 0;
    }
}

float Variant::asFloat() const {
    switch (type_) {
        case VariantType::Float:
            return scalar_.floatValue;
        case VariantType::Double:
            return static_cast<float>(scalar_.doubleValue);
        case VariantType::String:
            // Parsed as a floating-point number rather than through asInt(), so "2.5" keeps its
            // fraction.
            return static_cast<float>(std::atof(text_.c_str()));
        default:
            // An int beyond 24 significant bits may be rounded: 16777217 becomes 16777216.
            // asDouble() keeps it exact.
            return static_cast<float>(asInt());
    }
}

double Variant::asDouble() const {
    switch (type_) {
        case VariantType::Float:
            return scalar_.floatValue;
        case VariantType::Double:
            return scalar_.doubleValue;
        case VariantType::String:
            return std::atof(text_.c_str());
        default:
            return asInt();
    }
}

bool Variant::asBool() const {
    switch (type_) {
        case VariantType::Float:
            // Compared as a float because asInt() would turn 0.5 into 0 and so into false.
            return scalar_.floatValue != 0.0f;
        case VariantType::Double:
            return scalar_.doubleValue != 0.0;
        case VariantType::String:
            // The match is exact, so "False", "0.0" and " 0" all count as true.
            return !(text_.empty() || text_ == "0" || text_ == "false");
        default:
            return asInt() != 0;
    }
}

std::string Variant::asString() const {
    switch (type_) {
        case VariantType::Byte:
            return std::to_string(scalar_.byteValue);
        case VariantType::Integer:
            return std::to_string(scalar_.intValue);
        case VariantType::Float:
            // Trailing zeros stay: 1.5f gives "1.5000000". The Double case does the same with 16
            // decimals.
            return formatFixed(scalar_.floatValue, 7);
        case VariantType::Double:
            return formatFixed(scalar_.doubleValue, 16);
        case VariantType::Boolean:
            return scalar_.boolValue ? "true" : "false";
        case VariantType::String:
            return text_;
        // Null and the containers have no text form and give an empty string, the same as an empty
        // String.
        default:
            return std::string();
    }
}

const VariantList& Variant::asList() const {
    // The const getters leave the variant as it is; a value of another type simply reads as an
    // empty list.
    return list_ ? *list_ : kEmptyList;
}
const VariantMap& Variant::asMap() const {
    return map_ ? *map_ : kEmptyMap;
}
const VariantIntMap& Variant::asIntMap() const {
    return intMap_ ? *intMap_ : kEmptyIntMap;
}

VariantList& Variant::asList() {
    // A value of another type is discarded here, even if the caller only means to read. Read
    // through a const reference to keep it.
    if (type_ != VariantType::Array)
        *this = Variant(VariantList{});
    return *list_;
}

VariantMap& Variant::asMap() {
    // An IntKeyMap counts as another type, so asking for the string-keyed form replaces it with an
    // empty map instead of converting keys.
    if (type_ != VariantType::Map)
        *this = Variant(VariantMap{});
    return *map_;
}

VariantIntMap& Variant::asIntMap() {
    if (type_ != VariantType::IntKeyMap)
        *this = Variant(VariantIntMap{});
    return *intMap_;
}

bool Variant::operator==(const Variant& other) const {
    // No conversion takes place: Integer 1 equals neither Double 1.0 nor Boolean true, although
    // asInt() gives 1 for all three.
    if (type_ != other.type_)
        return false;
    switch (type_) {
        case VariantType::Null:
            return true;
        case VariantType::Byte:
            return scalar_.byteValue == other.scalar_.byteValue;
        case VariantType::Integer:
            return scalar_.intValue == other.scalar_.intValue;
        case VariantType::Float:
            // Plain floating-point comparison: 0.0 equals -0.0, and a NaN is unequal even to its
            // own copy. Double behaves the same.
            return scalar_.floatValue == other.scalar_.floatValue;
        case VariantType::Double:
            return scalar_.doubleValue == other.scalar_.doubleValue;
        case VariantType::Boolean:
            return scalar_.boolValue == other.scalar_.boolValue;
        case VariantType::String:
            return text_ == other.text_;
        case VariantType::Array:
            // Both sides are const here, so the const getters are chosen and the comparison cannot
            // replace either value.
            return asList() == other.asList();
        case VariantType::Map:
            return asMap() == other.asMap();
        case VariantType::IntKeyMap:
            return asIntMap() == other.asIntMap();
    }
    return false;
}

}  // namespace eng
