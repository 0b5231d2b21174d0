// One HTTP request for the engine's HTTP client: method, address, header lines, body, callback.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

class HttpClient;
class HttpResponse;

// Filled on the main thread and handed to `HttpClient::send`, which copies what it needs at that
// moment: changing a request after sending it does not change what is sent.
class HttpRequest : public Object {
  public:
    // The numbers are fixed; callers store and pass them as plain integers.
    enum class Type : int { GET = 0, POST = 1, PUT = 2, DELETE = 3, UNKNOWN = 4 };
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;
    // An empty request (type UNKNOWN), handed to the autorelease pool.
    static HttpRequest* create();
    bool init() { return true; }

    // Must be set: a request of type UNKNOWN is not performed (see HttpClient::send).
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    // Whole header lines "Name:value", sent as given and in this order ("Name:" goes out as a
    // header with an empty value). A line naming Host or Accept replaces libcurl's own line.
    // Replaces earlier lines.
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // The body, copied byte for byte (zero bytes included). Only POST and PUT send it.
    void setRequestData(const char* data, std::size_t size);
    const std::vector<char>& getRequestData() const { return data_; }

    // Runs once on the main thread when the response arrives; may be empty.
    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

    // A free text the caller uses to recognise the response.
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

  private:
    Type type_ = Type::UNKNOWN;
    std::string url_;
    std::vector<std::string> headers_;
    std::vector<char> data_;
    ResponseCallback callback_;
    std::string tag_;
};

// "GET", "POST", "PUT", "DELETE" or "UNKNOWN".
const char* requestTypeName(HttpRequest::Type type);

}  // namespace eng
