// The app request's id and data.
#include "vexa/facebook/GraphRequest.h"

namespace vexa::facebook {

// Reads an app request's fields by fixed keys; "data" can be taken as text or as an object.
GraphRequest* GraphRequest::create(const eng::Variant& value) {
    return createAutoreleasedHolding<GraphRequest>(value);
}

std::string GraphRequest::getId() const {
    return getString("id");
}

std::string GraphRequest::getDataString() const {
    return getString("data");
}

// A plain text at "data" also gives an object, one holding that text.
GraphObject* GraphRequest::getDataObject() const {
    return getProperty<GraphObject>("data");
}

}  // namespace vexa::facebook
