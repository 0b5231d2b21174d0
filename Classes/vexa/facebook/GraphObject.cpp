// Graph objects: the held value and its path reads and writes.
#include "vexa/facebook/GraphObject.h"

#include "vexa/utils/ValueGetter.h"
#include "vexa/utils/ValueSetter.h"

namespace vexa::facebook {

using utils::ValueGetter;
using utils::ValueSetter;

// Holds one engine value and hands each path read or write to ValueGetter or ValueSetter, so the
// path rules live there. Objects begin with an empty map; the create functions then call the
// virtual init, which puts a copy of the given value in its place.
GraphObject::GraphObject() : value_(eng::VariantMap{}) {}

GraphObject::~GraphObject() = default;

// getPropertyAsList leaves out an element whose init returns false, so an override can refuse a
// value.
bool GraphObject::init(const eng::Variant& value) {
    value_ = value;
    return true;
}

GraphObject* GraphObject::create(const eng::Variant& value) {
    return createAutoreleasedHolding<GraphObject>(value);
}

GraphObject* GraphObject::createForPost() {
    return create(eng::VariantMap{{"fbsdk:create_object", 1}});
}

// The reference may point into value_, so don't hold it across a set, clear or init.
const eng::Variant& GraphObject::get(const std::string& path) const {
    return ValueGetter::get(value_, path);
}

bool GraphObject::getBool(const std::string& path) const {
    return ValueGetter::getBool(value_, path);
}

int GraphObject::getInt(const std::string& path) const {
    return ValueGetter::getInt(value_, path);
}

long GraphObject::getLong(const std::string& path) const {
    return ValueGetter::getLong(value_, path);
}

float GraphObject::getFloat(const std::string& path) const {
    return ValueGetter::getFloat(value_, path);
}

double GraphObject::getDouble(const std::string& path) const {
    return ValueGetter::getDouble(value_, path);
}

std::string GraphObject::getString(const std::string& path) const {
    return ValueGetter::getString(value_, path);
}

// A key that holds null counts as absent, while false, 0 and "" count as present.
bool GraphObject::hasProperty(const std::string& path) const {
    return !get(path).isNull();
}

void GraphObject::set(const std::string& path, int value) {
    ValueSetter::set(value_, path, value);
}

void GraphObject::set(const std::string& path, bool value) {
    ValueSetter::set(value_, path, value);
}

void GraphObject::set(const std::string& path, long value) {
    ValueSetter::set(value_, path, value);
}

void GraphObject::set(const std::string& path, const std::string& value) {
    ValueSetter::set(value_, path, value);
}

// Without this form a text literal would pick the bool overload, since pointer to bool is a
// built-in conversion and std::string is not.
void GraphObject::set(const std::string& path, const char* value) {
    ValueSetter::set(value_, path, value);
}

void GraphObject::set(const std::string& path, const eng::Variant& value) {
    ValueSetter::set(value_, path, value);
}

void GraphObject::clear(const std::string& path) {
    ValueSetter::clear(value_, path);
}

}  // namespace vexa::facebook
