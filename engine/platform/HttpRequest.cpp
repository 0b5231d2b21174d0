// The request's factory and body copy.
#include "engine/platform/HttpRequest.h"

namespace eng {

// Creates requests owned by the autorelease pool, copies their bodies and names their types for
// log lines.
HttpRequest* HttpRequest::create() {
    return createAutoreleased<HttpRequest>();
}

// Null `data` clears the body whatever `size` says; otherwise the new bytes replace the old body,
// so the caller's buffer may go afterwards.
void HttpRequest::setRequestData(const char* data, std::size_t size) {
    if (data == nullptr) {
        data_.clear();
        return;
    }
    data_.assign(data, data + size);
}

const char* requestTypeName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::GET:
            return "GET";
        case HttpRequest::Type::POST:
            return "POST";
        case HttpRequest::Type::PUT:
            return "PUT";
        case HttpRequest::Type::DELETE:
            return "DELETE";
        case HttpRequest::Type::UNKNOWN:
            break;
    }
    return "UNKNOWN";
}

}  // namespace eng
