// A reference-counted engine value that the social layer receives from or hands to Facebook.
#pragma once

#include <new>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/base/RefVector.h"
#include "engine/base/Variant.h"

namespace vexa::facebook {

// Wraps one engine value, nearly always a string-keyed map: a Graph result or the parameters of
// a share. Reads and writes go by "/"-separated key path with the rules of
// vexa::utils::ValueGetter and ValueSetter: a missing path reads as null, false, 0 or "";
// a write creates the maps missing on the way; a path through something other than a map is
// reported with an assertion. The subclasses only name keys.
//
// Objects from `create`, `createForPost`, `getProperty` and `castTo` are autoreleased: retain
// one to keep it past the frame. Main thread only.
class GraphObject : public eng::Object {
  public:
    // Starts holding an empty string-keyed map.
    GraphObject();
    ~GraphObject() override;

    // Replaces the held value with a copy of `value`; always true.
    virtual bool init(const eng::Variant& value);

    // A new autoreleased object holding a copy of `value`.
    static GraphObject* create(const eng::Variant& value);
    // A new autoreleased object whose map holds the integer 1 at "fbsdk:create_object".
    static GraphObject* createForPost();

    // The held value itself, not a copy.
    eng::Variant& getValue() { return value_; }
    const eng::Variant& getValue() const { return value_; }

    // The value at the path, or the shared null value (ValueGetter::NonConstNull).
    const eng::Variant& get(const std::string& path) const;
    bool getBool(const std::string& path) const;
    int getInt(const std::string& path) const;
    // The leading decimal digits of the value's text form: the text "1500" and the integer 1500
    // both give 1500.
    long getLong(const std::string& path) const;
    float getFloat(const std::string& path) const;
    double getDouble(const std::string& path) const;
    std::string getString(const std::string& path) const;
    // True when the value at the path is not null.
    bool hasProperty(const std::string& path) const;

    // Writes at the path, replacing what was there. A long is stored as its decimal text.
    // There is deliberately no float or double form: a call with one does not compile rather
    // than picking one of these.
    void set(const std::string& path, int value);
    void set(const std::string& path, bool value);
    void set(const std::string& path, long value);
    void set(const std::string& path, const std::string& value);
    void set(const std::string& path, const char* value);
    void set(const std::string& path, const eng::Variant& value);
    // Removes the path's last key from its parent map; a missing path changes nothing.
    void clear(const std::string& path);

    // A new autoreleased T holding a copy of the value at the path, whatever its type; null
    // when that value is null.
    template <class T>
    T* getProperty(const std::string& path) const;
    // One new T per element, in order, when the value at the path is a value array; the vector
    // holds the only reference to each. Anything else (missing, null, a map, a text) gives an
    // empty vector.
    template <class T>
    eng::RefVector<T> getPropertyAsList(const std::string& path) const;
    // A new autoreleased To holding a copy of the whole value of `object`, which is left as it
    // was. A null `object` is reported and gives null.
    template <class From, class To>
    static To* castTo(From* object);

  protected:
    // A new autoreleased T initialised with a copy of `value`; the create functions' form.
    template <class T>
    static T* createAutoreleasedHolding(const eng::Variant& value);

    // Texts stored as a value array of strings at the path, in order, replacing what was there.
    template <class Texts>
    void setTexts(const std::string& path, const Texts& texts);
    // The text form of each element when the value at the path is a value array; else empty.
    template <class Texts>
    Texts getTexts(const std::string& path) const;

  private:
    eng::Variant value_;
};

template <class T>
T* GraphObject::createAutoreleasedHolding(const eng::Variant& value) {
    return eng::createAutoreleasedWith<T>([&value](T& object) { return object.init(value); });
}

template <class T>
T* GraphObject::getProperty(const std::string& path) const {
    const eng::Variant& found = get(path);
    if (found.isNull())
        return nullptr;
    return createAutoreleasedHolding<T>(found);
}

template <class T>
eng::RefVector<T> GraphObject::getPropertyAsList(const std::string& path) const {
    eng::RefVector<T> list;
    const eng::Variant& found = get(path);
    if (found.type() != eng::VariantType::Array)
        return list;
    for (const eng::Variant& element : found.asList()) {
        T* item = new (std::nothrow) T();
        if (item == nullptr)
            continue;
        if (item->init(element))
            list.pushBack(item);
        item->release();
    }
    return list;
}

template <class From, class To>
To* GraphObject::castTo(From* object) {
    if (object == nullptr) {
        ENG_ASSERT(false, "GraphObject::castTo - null object");
        return nullptr;
    }
    return createAutoreleasedHolding<To>(object->getValue());
}

template <class Texts>
void GraphObject::setTexts(const std::string& path, const Texts& texts) {
    eng::VariantList list;
    for (const std::string& text : texts)
        list.emplace_back(text);
    set(path, eng::Variant(std::move(list)));
}

template <class Texts>
Texts GraphObject::getTexts(const std::string& path) const {
    Texts texts;
    const eng::Variant& found = get(path);
    if (found.type() == eng::VariantType::Array) {
        for (const eng::Variant& element : found.asList())
            texts.push_back(element.asString());
    }
    return texts;
}

}  // namespace vexa::facebook
