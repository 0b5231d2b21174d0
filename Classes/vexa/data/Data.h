// A tree of engine values bound to a property-list file and addressed by "/"-separated paths.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/base/Variant.h"

namespace vexa::data {

// The top is a string-keyed map. Reads and writes follow vexa::utils::ValueGetter and
// ValueSetter: a missing path reads as null, 0 or ""; a write creates the maps missing on the
// way; a path through something other than a map is reported with an assertion. Longs, floats
// and doubles are stored as text. Nothing is written to the file until `save`. Owners construct
// it with plain allocation and release it. Main thread only.
class Data : public eng::Object {
  public:
    // Not bound to a file; an empty map.
    Data();
    // Bound to `path`; the property list read from it, or an empty map when it is missing.
    explicit Data(const std::string& path);
    // Not bound to a file; a copy of `map`.
    explicit Data(const eng::VariantMap& map);
    // Bound to `path`; the property list read from it when it exists, otherwise an empty map.
    // Pitfall: `map` does not change the result (its callers pass an empty one).
    Data(const eng::VariantMap& map, const std::string& path);
    ~Data() override;

    // Writes the top map to its own path (see `save(path)`).
    virtual void save();
    // Writes the top map as a property list to `path`, atomically. A failed write is logged by
    // the property-list writer and not reported further.
    virtual void save(const std::string& path);
    // Writes a copy of `value` at the path.
    virtual void set(const std::string& path, const eng::Variant& value);
    // The value at the path, a reference into the tree, or the shared null value
    // (ValueGetter::NonConstNull), which is never the place to write.
    virtual eng::Variant& get(const std::string& path);
    // Removes the path's last key from its parent map; a missing path changes nothing.
    virtual void clear(const std::string& path);

    int getInt(const std::string& path) const;
    // The leading decimal digits of the value's text form: "42" and 42 both give 42.
    long getLong(const std::string& path) const;
    float getFloat(const std::string& path) const;
    double getDouble(const std::string& path) const;
    std::string getString(const std::string& path) const;

    void set(const std::string& path, int value);
    // The decimal text.
    void set(const std::string& path, long value);
    // Fixed-point text with 7 (float) or 16 (double) digits after the point.
    void set(const std::string& path, float value);
    void set(const std::string& path, double value);
    void set(const std::string& path, bool value);
    void set(const std::string& path, const std::string& value);
    // Text; without this a literal would pick the bool form.
    void set(const std::string& path, const char* value);

    // Writes "Data at <path>:" and the tree as JSON text to the standard output.
    void print() const;

    const std::string& getPath() const { return path_; }

  private:
    std::string path_;
    eng::Variant value_;
};

}  // namespace vexa::data
