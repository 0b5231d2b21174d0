// The variant value: null, byte, integer, float, double, boolean, text, array and maps.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Variant;
using VariantList = std::vector<Variant>;
using VariantMap = std::map<std::string, Variant>;
using VariantIntMap = std::map<int, Variant>;

// Type numbers are stable: callers store and compare them as plain integers.
enum class VariantType : int {
    Null = 0,
    Byte = 1,
    Integer = 2,
    Float = 3,
    Double = 4,
    Boolean = 5,
    String = 6,
    Array = 7,
    Map = 8,
    IntKeyMap = 9,
};

class Variant {
  public:
    Variant() = default;
    explicit Variant(std::uint8_t value);
    Variant(int value);
    Variant(float value);
    Variant(double value);
    Variant(bool value);
    Variant(const char* value);
    Variant(std::string value);
    Variant(VariantList value);
    Variant(VariantMap value);
    Variant(VariantIntMap value);

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    VariantType type() const { return type_; }
    bool isNull() const { return type_ == VariantType::Null; }

    // Conversions between the scalar kinds. Text converts by its leading number ("12ab" is 12,
    // "x" is 0); a text is false when it is "", "0" or "false". Containers and null convert to
    // 0, false and "" respectively.
    std::uint8_t asByte() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    // The text form: text unchanged, integers and bytes in decimal, a float with 7 decimals, a
    // double with 16 decimals, "true"/"false"; "" for null, arrays and maps.
    std::string asString() const;

    // Container access. The const forms give an empty container when the value is of another
    // kind; the mutable forms turn the value into an empty container of that kind first.
    const VariantList& asList() const;
    const VariantMap& asMap() const;
    const VariantIntMap& asIntMap() const;
    VariantList& asList();
    VariantMap& asMap();
    VariantIntMap& asIntMap();

    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

    static const Variant Null;

  private:
    void copyFrom(const Variant& other);

    VariantType type_ = VariantType::Null;
    union Scalar {
        std::uint8_t byteValue;
        int intValue;
        float floatValue;
        double doubleValue;
        bool boolValue;
    } scalar_{};
    std::string text_;
    std::unique_ptr<VariantList> list_;
    std::unique_ptr<VariantMap> map_;
    std::unique_ptr<VariantIntMap> intMap_;
};

}  // namespace eng
