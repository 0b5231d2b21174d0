// An app request as a Graph object: its id and the data it carries.
#pragma once

#include <string>

#include "vexa/facebook/GraphObject.h"

namespace vexa::facebook {

// A Graph object holding one app request's map ("id", "data", "from", "message", ...).
class GraphRequest : public GraphObject {
  public:
    // A new autoreleased request holding a copy of `value`.
    static GraphRequest* create(const eng::Variant& value);

    std::string getId() const;
    // The text form of "data": "" when it holds a map (see getDataObject) or is missing.
    std::string getDataString() const;
    // A new autoreleased Graph object of the value at "data"; null when there is none.
    GraphObject* getDataObject() const;
};

}  // namespace vexa::facebook
