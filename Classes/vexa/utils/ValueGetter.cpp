// The path walk through nested string-keyed maps, and the typed readers over it.
#include "vexa/utils/ValueGetter.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "vexa/utils/VXStringUtils.h"

namespace vexa::utils {
namespace {

const char* const kSeparator = "/";

// One walk for the mutable and the read-only forms; `Value` is eng::Variant or its const form.
// Null when the path leads nowhere.
template <class Value>
Value* walk(Value& root, const std::vector<std::string>& keys) {
    Value* current = &root;
    for (const std::string& key : keys) {
        if (current->type() != eng::VariantType::Map) {
            eng::log("type = %d", static_cast<int>(current->type()));
            ENG_ASSERT(false, "Fix me " + key);
            return nullptr;
        }
        ENG_ASSERT(!key.empty(), "Fix me - empty key is not allowed");
        auto& map = current->asMap();
        const auto found = map.find(key);
        if (found == map.end())
            return nullptr;
        current = &found->second;
    }
    return current;
}

// Whatever a caller wrote through an earlier hand-out of the shared null is dropped here.
eng::Variant& nowhere() {
    ValueGetter::NonConstNull = eng::Variant();
    return ValueGetter::NonConstNull;
}

}  // namespace

eng::Variant ValueGetter::NonConstNull;

eng::Variant& ValueGetter::get(eng::Variant& root, const std::string& path) {
    return get(root, VXStringUtils::split(path, kSeparator));
}

eng::Variant& ValueGetter::get(eng::Variant& root, const std::vector<std::string>& keys) {
    eng::Variant* found = walk(root, keys);
    return found != nullptr ? *found : nowhere();
}

const eng::Variant& ValueGetter::get(const eng::Variant& root, const std::string& path) {
    return get(root, VXStringUtils::split(path, kSeparator));
}

const eng::Variant& ValueGetter::get(const eng::Variant& root,
                                     const std::vector<std::string>& keys) {
    const eng::Variant* found = walk(root, keys);
    return found != nullptr ? *found : nowhere();
}

bool ValueGetter::getBool(const eng::Variant& root, const std::string& path) {
    return get(root, path).asBool();
}

int ValueGetter::getInt(const eng::Variant& root, const std::string& path) {
    return get(root, path).asInt();
}

long ValueGetter::getLong(const eng::Variant& root, const std::string& path) {
    return std::atol(get(root, path).asString().c_str());
}

float ValueGetter::getFloat(const eng::Variant& root, const std::string& path) {
    return get(root, path).asFloat();
}

double ValueGetter::getDouble(const eng::Variant& root, const std::string& path) {
    return get(root, path).asDouble();
}

std::string ValueGetter::getString(const eng::Variant& root, const std::string& path) {
    return get(root, path).asString();
}

}  // namespace vexa::utils
