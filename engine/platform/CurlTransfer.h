// Performs one HTTP exchange with libcurl on the calling thread; internal to the HTTP client.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/platform/HttpRequest.h"

namespace eng {

// What is sent: a copy taken from an HttpRequest on the main thread.
struct TransferOrder {
    HttpRequest::Type type = HttpRequest::Type::UNKNOWN;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    // A PEM file of authorities trusted besides the system's; "" for the system's alone.
    std::string extraAuthorityFile;
};

// What came back; `code` and `error` as HttpResponse documents them.
struct TransferResult {
    long code = 0;
    std::vector<char> data;
    std::string error;
};

// Owns a libcurl multi handle so that another thread can interrupt a transfer at once.
class CurlTransfer {
  public:
    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Blocks until the exchange ends, fails, times out or is interrupted. One caller at a time.
    TransferResult perform(const TransferOrder& order);
    // Any thread: ends the running transfer and makes every later one fail at once.
    void interrupt();

  private:
    CURLcode runToEnd(CURL* easy);

    CURLM* multi_;
    std::atomic<bool> interrupted_{false};
};

}  // namespace eng
