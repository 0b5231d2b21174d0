// A Facebook user as a Graph object: the keys of a user's map.
#pragma once

#include <string>

#include "vexa/facebook/GraphObject.h"

namespace vexa::facebook {

// A Graph object holding one user's map ("id", "name", "first_name", ...). The profile cache
// also uses SCORE and INSTALLED as keys of its own profile maps.
class GraphUser : public GraphObject {
  public:
    static constexpr const char* ID = "id";
    static constexpr const char* NAME = "name";
    static constexpr const char* FIRST_NAME = "first_name";
    static constexpr const char* LAST_NAME = "last_name";
    static constexpr const char* SCORE = "score";
    static constexpr const char* INSTALLED = "installed";

    // A new autoreleased user holding a copy of `value`.
    static GraphUser* create(const eng::Variant& value);

    // The text at ID, or "" (also when the held value is not a map).
    std::string getId() const;
    // The text at NAME, or "".
    std::string getName() const;
};

}  // namespace vexa::facebook
