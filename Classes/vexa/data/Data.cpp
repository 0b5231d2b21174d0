// The data tree: loading from and saving to its property-list file, and path reads and writes.
#include "vexa/data/Data.h"

#include <cstdio>

#include "engine/platform/PropertyList.h"
#include "vexa/utils/FileUtils.h"
#include "vexa/utils/JsonUtils.h"
#include "vexa/utils/ValueGetter.h"
#include "vexa/utils/ValueSetter.h"

namespace vexa::data {
namespace {

using vexa::utils::ValueGetter;
using vexa::utils::ValueSetter;

// A first run has no file yet: that is no reason to log.
eng::VariantMap loaded(const std::string& path) {
    if (!vexa::utils::FileUtils::isFileExist(path))
        return eng::VariantMap();
    return eng::PropertyList::read(path);
}

}  // namespace

// Starts with an empty map and not an empty value, because `save` writes the root as a map.
Data::Data() : value_(eng::VariantMap()) {}

Data::Data(const std::string& path) : path_(path), value_(loaded(path)) {}

// Sets no path, so such a tree is saved with the overload that names one.
Data::Data(const eng::VariantMap& map) : value_(map) {}

// The contents come from the file at `path`; the map adds nothing to them.
Data::Data(const eng::VariantMap& /*map*/, const std::string& path) : Data(path) {}

Data::~Data() = default;

void Data::save() {
    save(path_);
}

// Leaves `path_` alone: after saving a copy elsewhere, a plain `save()` still writes to the path
// given at construction.
void Data::save(const std::string& path) {
    eng::PropertyList::write(value_.asMap(), path);
}

// Changes the tree in memory only; the file keeps its old contents until `save`, as with every
// other setter here.
void Data::set(const std::string& path, const eng::Variant& value) {
    ValueSetter::set(value_, path, value);
}

// Not const, unlike the typed getters, because the caller can write through the returned
// reference.
eng::Variant& Data::get(const std::string& path) {
    return ValueGetter::get(value_, path);
}

void Data::clear(const std::string& path) {
    ValueSetter::clear(value_, path);
}

int Data::getInt(const std::string& path) const {
    return ValueGetter::getInt(value_, path);
}

long Data::getLong(const std::string& path) const {
    return ValueGetter::getLong(value_, path);
}

float Data::getFloat(const std::string& path) const {
    return ValueGetter::getFloat(value_, path);
}

double Data::getDouble(const std::string& path) const {
    return ValueGetter::getDouble(value_, path);
}

std::string Data::getString(const std::string& path) const {
    return ValueGetter::getString(value_, path);
}

void Data::set(const std::string& path, int value) {
    ValueSetter::set(value_, path, value);
}

void Data::set(const std::string& path, long value) {
    ValueSetter::set(value_, path, value);
}

void Data::set(const std::string& path, float value) {
    ValueSetter::set(value_, path, value);
}

void Data::set(const std::string& path, double value) {
    ValueSetter::set(value_, path, value);
}

void Data::set(const std::string& path, bool value) {
    ValueSetter::set(value_, path, value);
}

void Data::set(const std::string& path, const std::string& value) {
    ValueSetter::set(value_, path, value);
}

// Needed for string literals: without this overload a `const char*` would convert to bool before
// std::string, and the text would be stored as true.
void Data::set(const std::string& path, const char* value) {
    ValueSetter::set(value_, path, value);
}

void Data::print() const {
    // The temporary JSON string lives until the whole call ends, so its `c_str()` stays valid
    // while printing.
    std::printf("Data at %s:\n%s\n", path_.c_str(),
                vexa::utils::JsonUtils::toJsonString(value_).c_str());
}

}  // namespace vexa::data
