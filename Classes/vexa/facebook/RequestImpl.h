// The platform side of a Graph request, as the request sees it.
#pragma once

#include <functional>

namespace vexa::facebook {

class GraphObject;
class Request;

// Sends a request to the platform, which answers later through the bridge's native.
class RequestImpl {
  public:
    virtual ~RequestImpl() = default;

    // Sends `request`; the platform's answer runs `completion` (error, parsed answer) once.
    virtual void execute(Request* request,
                         const std::function<void(int, GraphObject*)>& completion) = 0;
};

}  // namespace vexa::facebook
