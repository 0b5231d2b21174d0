// The response keeps its request alive for the callback.
#include "engine/platform/HttpResponse.h"

#include <utility>

namespace eng {

HttpResponse::HttpResponse(HttpRequest* request, long code, std::vector<char> data,
                           std::string error)
    : request_(request), code_(code), data_(std::move(data)), error_(std::move(error)) {
    if (request_ != nullptr) {
        request_->retain();
    }
}

HttpResponse::~HttpResponse() {
    releaseIfSet(request_);
}

}  // namespace eng
