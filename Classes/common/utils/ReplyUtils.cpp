// Strict readers of reply members: a wrong kind is a failed reply, never a guessed value.
#include "common/utils/ReplyUtils.h"

#include <cmath>
#include <limits>

// Judges a reply and reads its members by kind. The member readers look the name up with
// findMember() and pass the value on only when it is present. A reader writes its output just
// before returning true, so a caller can preset a default and keep it when the read fails.
bool isGoodReply(int code, const eng::VariantMap& reply) {
    if (code < 1 || code > 399) {
        return false;
    }
    const eng::Variant* status = findMember(reply, "status");
    return status != nullptr && status->type() == eng::VariantType::String &&
           status->asString() == "OK";
}

const eng::Variant* findMember(const eng::VariantMap& map, const char* name) {
    const auto member = map.find(name);
    // Points into the map itself, so the result is usable only while the map lives and keeps that
    // member.
    return member != map.end() ? &member->second : nullptr;
}

bool readInt(const eng::Variant& value, int& out) {
    switch (value.type()) {
        case eng::VariantType::Byte:
        case eng::VariantType::Integer:
            out = value.asInt();
            return true;
        case eng::VariantType::Float:
        case eng::VariantType::Double: {
            // Checked before converting: a double beyond the int range has no int value.
            const double number = std::trunc(value.asDouble());
            // Written as a negated range test so that NaN, which fails every comparison, is
            // refused too. The fraction is already gone here: 2147483647.9 passes as 2147483647,
            // while 2147483648 is refused.
            if (!(number >= std::numeric_limits<int>::min() &&
                  number <= std::numeric_limits<int>::max())) {
                return false;
            }
            out = static_cast<int>(number);
            return true;
        }
        default:
            return false;
    }
}

bool readIntMember(const eng::VariantMap& map, const char* name, int& out) {
    const eng::Variant* member = findMember(map, name);
    // The null test guards the dereference, so an absent member never reaches readInt().
    return member != nullptr && readInt(*member, out);
}

bool readFloat(const eng::Variant& value, float& out) {
    switch (value.type()) {
        case eng::VariantType::Byte:
        case eng::VariantType::Integer:
        case eng::VariantType::Float:
        case eng::VariantType::Double: {
            // Checked before narrowing: a double beyond the float range has no float value.
            const double number = value.asDouble();
            // The negation also refuses NaN, and infinity is above the limit. A double such as
            // 1e39 is refused rather than converted.
            if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
                return false;
            }
            // Narrowing may round: the integer 16777217 becomes 16777216.
            out = static_cast<float>(number);
            return true;
        }
        default:
            return false;
    }
}

bool readFloatMember(const eng::VariantMap& map, const char* name, float& out) {
    const eng::Variant* member = findMember(map, name);
    return member != nullptr && readFloat(*member, out);
}

bool readTextMember(const eng::VariantMap& map, const char* name, std::string& out) {
    const eng::Variant* member = findMember(map, name);
    // Numbers are not turned into text: a member holding 5 fails here.
    if (member == nullptr || member->type() != eng::VariantType::String) {
        return false;
    }
    out = member->asString();
    return true;
}

bool hasMemberOfType(const eng::VariantMap& map, const char* name, eng::VariantType type) {
    const eng::Variant* member = findMember(map, name);
    // Compares the exact kind, without the conversions of the readers: an Integer member does not
    // count as a Double, though readFloat() would accept it.
    return member != nullptr && member->type() == type;
}
