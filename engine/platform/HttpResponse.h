// The outcome of one HTTP request: status code, body bytes and error text.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/platform/HttpRequest.h"

namespace eng {

// Made by the HTTP client on the main thread and valid while the response callback runs; retain
// it to keep it longer. It retains its request.
class HttpResponse : public Object {
  public:
    // `code`: the HTTP status of the reply, or a value below 1 when no reply arrived (see
    // getResponseCode). `data` is the reply body; `error` the transport error's text.
    HttpResponse(HttpRequest* request, long code, std::vector<char> data, std::string error);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }

    // True when the server answered, whatever the status: read the code to tell 200 from 500.
    bool isSucceed() const { return code_ >= 1; }

    // The HTTP status (redirects are not followed, so a 302 arrives as 302). Below 1 when no
    // reply arrived: the negated libcurl error number (for example -7 for a refused connection,
    // -28 for a time-out, -52 for a connection closed without reply), or 0 for a request that
    // was not performed at all (type UNKNOWN). getErrorBuffer() then says what happened.
    long getResponseCode() const { return code_; }

    // The reply body as received (no decoding); empty when no reply arrived.
    const std::vector<char>& getResponseData() const { return data_; }
    std::string getResponseDataString() const { return std::string(data_.begin(), data_.end()); }

    // Empty when the server answered; otherwise the reason no reply arrived.
    const std::string& getErrorBuffer() const { return error_; }

  private:
    HttpRequest* request_;
    long code_;
    std::vector<char> data_;
    std::string error_;
};

}  // namespace eng
