// The path writes: creating the maps on the way, replacing the last key, removing an entry.
#include "vexa/utils/ValueSetter.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "vexa/utils/VXStringUtils.h"
#include "vexa/utils/ValueGetter.h"

namespace vexa::utils {
namespace {

const char* const kSeparator = "/";

// The map that should hold the path's last key, creating the missing ones; null (reported) when
// the root or a key on the way holds something other than a map, in which case nothing changed.
eng::VariantMap* parentMapForWrite(eng::Variant& root, const std::vector<std::string>& keys) {
    if (root.type() != eng::VariantType::Map) {
        ENG_ASSERT(false, "Fix me - data must be a MAP");
        return nullptr;
    }
    eng::VariantMap* current = &root.asMap();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const auto found = current->find(keys[i]);
        if (found == current->end()) {
            current = &(*current)[keys[i]].asMap();
        } else if (found->second.type() == eng::VariantType::Map) {
            current = &found->second.asMap();
        } else {
            ENG_ASSERT(false, "Fix me");
            return nullptr;
        }
    }
    return current;
}

}  // namespace

void ValueSetter::set(eng::Variant& root, const std::string& path, const eng::Variant& value) {
    // Copied first: `value` may lie inside `root`, which the walk and the write change.
    eng::Variant copy(value);
    const std::vector<std::string> keys = VXStringUtils::split(path, kSeparator);
    eng::VariantMap* parent = parentMapForWrite(root, keys);
    if (parent != nullptr)
        (*parent)[keys.back()] = std::move(copy);
}

void ValueSetter::set(eng::Variant& root, const std::string& path, int value) {
    set(root, path, eng::Variant(value));
}

void ValueSetter::set(eng::Variant& root, const std::string& path, long value) {
    set(root, path, eng::Variant(VXStringUtils::toString(value)));
}

void ValueSetter::set(eng::Variant& root, const std::string& path, float value) {
    set(root, path, eng::Variant(VXStringUtils::toString(value)));
}

void ValueSetter::set(eng::Variant& root, const std::string& path, double value) {
    set(root, path, eng::Variant(VXStringUtils::toString(value)));
}

void ValueSetter::set(eng::Variant& root, const std::string& path, bool value) {
    set(root, path, eng::Variant(value));
}

void ValueSetter::set(eng::Variant& root, const std::string& path, const std::string& value) {
    set(root, path, eng::Variant(value));
}

void ValueSetter::set(eng::Variant& root, const std::string& path, const char* value) {
    set(root, path, eng::Variant(value));
}

void ValueSetter::clear(eng::Variant& root, const std::string& path) {
    std::vector<std::string> keys = VXStringUtils::split(path, kSeparator);
    const std::string last = keys.back();
    keys.pop_back();
    eng::Variant& parent = ValueGetter::get(root, keys);
    if (parent.type() == eng::VariantType::Map)
        parent.asMap().erase(last);
}

}  // namespace vexa::utils
