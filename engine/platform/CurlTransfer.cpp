// One request on libcurl: options, header lines, body, and a loop that can be interrupted.
#include "engine/platform/CurlTransfer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace eng {
namespace {

// A reply larger than this is cut off as an error rather than filling memory.
constexpr std::size_t kMaxResponseBytes = 64u * 1024u * 1024u;
// Upper bound of one wait; libcurl shortens it to its own timers, and interrupt() wakes it.
constexpr int kPollMilliseconds = 1000;

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool sendsBody(HttpRequest::Type type) {
    return type == HttpRequest::Type::POST || type == HttpRequest::Type::PUT;
}

std::string lowerCaseName(const std::string& line) {
    std::string name = line.substr(0, line.find(':'));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// libcurl reads "Name:" as "remove this header" and needs "Name;" to send it with no value.
std::string curlHeaderLine(const std::string& line) {
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
        return line;
    }
    bool emptyValue = line.find_first_not_of(" \t", colon + 1) == std::string::npos;
    return emptyValue ? line.substr(0, colon) + ";" : line;
}

// The caller's lines, then empty "Content-Type:" and "Expect:" lines that stop libcurl from
// adding a form content type or a 100-continue wait the caller did not ask for.
curl_slist* headerList(const TransferOrder& order) {
    bool hasContentType = false;
    bool hasExpect = false;
    curl_slist* list = nullptr;
    for (const std::string& line : order.headers) {
        std::string name = lowerCaseName(line);
        hasContentType = hasContentType || name == "content-type";
        hasExpect = hasExpect || name == "expect";
        list = curl_slist_append(list, curlHeaderLine(line).c_str());
    }
    if (sendsBody(order.type) && !hasContentType) {
        list = curl_slist_append(list, "Content-Type:");
    }
    if (!hasExpect) {
        list = curl_slist_append(list, "Expect:");
    }
    return list;
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::vector<char>*>(target);
    std::size_t bytes = size * count;
    if (body->size() + bytes > kMaxResponseBytes) {
        return 0;  // ends the transfer with an error
    }
    body->insert(body->end(), data, data + bytes);
    return bytes;
}

void setMethodAndBody(CURL* easy, const TransferOrder& order) {
    switch (order.type) {
        case HttpRequest::Type::GET:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            return;
        case HttpRequest::Type::DELETE:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
            return;
        case HttpRequest::Type::PUT:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::POST:
        case HttpRequest::Type::UNKNOWN:
            break;
    }
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(order.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, order.body.empty() ? "" : order.body.data());
}

// The extra authorities of one transfer, and whether adding them failed.
struct ExtraAuthorities {
    const std::string& file;
    bool unreadable = false;
};

// Runs when libcurl has set up a TLS connection's context with the system's authorities.
CURLcode addAuthorities(CURL* /*easy*/, void* context, void* data) {
    auto* extra = static_cast<ExtraAuthorities*>(data);
    if (SSL_CTX_load_verify_locations(static_cast<SSL_CTX*>(context), extra->file.c_str(),
                                      nullptr) == 1) {
        return CURLE_OK;
    }
    ERR_clear_error();  // the thread's OpenSSL errors would be read as the next transfer's
    extra->unreadable = true;
    return CURLE_SSL_CACERT_BADFILE;
}

// Adds the order's authorities to the system's (CURLOPT_CAINFO would replace them). A cached
// certificate store would be shared with later transfers, so this one gets a store of its own.
CURLcode trustExtraAuthorities(CURL* easy, ExtraAuthorities& extra) {
    if (extra.file.empty()) {
        return CURLE_OK;
    }
    curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &extra);
    // Not every TLS library of libcurl has such a hook; without it the request must fail.
    return curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, addAuthorities);
}

void configure(CURL* easy, const TransferOrder& order, curl_slist* headers, char* errorText,
               std::vector<char>* body) {
    curl_easy_setopt(easy, CURLOPT_URL, order.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A fresh connection each time: libcurl silently resends a request once when a reused
    // connection turns out dead, and an upload must not reach the server twice.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, order.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, order.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, body);
    setMethodAndBody(easy, order);
}

}  // namespace

CurlTransfer::CurlTransfer() {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
}

CurlTransfer::~CurlTransfer() {
    curl_multi_cleanup(multi_);
}

void CurlTransfer::interrupt() {
    interrupted_ = true;
    curl_multi_wakeup(multi_);
}

TransferResult CurlTransfer::perform(const TransferOrder& order) {
    TransferResult result;
    if (order.type == HttpRequest::Type::UNKNOWN) {
        result.error = "unknown request type";
        return result;
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr || multi_ == nullptr) {
        result.code = -static_cast<long>(CURLE_FAILED_INIT);
        result.error = curl_easy_strerror(CURLE_FAILED_INIT);
        curl_easy_cleanup(easy);
        return result;
    }
    char errorText[CURL_ERROR_SIZE] = "";
    curl_slist* headers = headerList(order);
    configure(easy, order, headers, errorText, &result.data);
    ExtraAuthorities extra{order.extraAuthorityFile};
    CURLcode outcome = trustExtraAuthorities(easy, extra);
    if (outcome == CURLE_OK) {
        outcome = runToEnd(easy);
    }
    if (outcome == CURLE_OK) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.code);
    } else {
        result.code = -static_cast<long>(outcome);
        result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(outcome);
        if (extra.unreadable) {
            result.error = "no certificate authorities could be read from " + extra.file;
        }
        result.data.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return result;
}

CURLcode CurlTransfer::runToEnd(CURL* easy) {
    // Stays a failure when the loop is interrupted or the multi handle itself fails.
    CURLcode outcome = CURLE_ABORTED_BY_CALLBACK;
    curl_multi_add_handle(multi_, easy);
    while (!interrupted_) {
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            break;
        }
        if (running == 0) {
            int left = 0;
            CURLMsg* message = curl_multi_info_read(multi_, &left);
            if (message != nullptr && message->msg == CURLMSG_DONE) {
                outcome = message->data.result;
            }
            break;
        }
        curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
    }
    curl_multi_remove_handle(multi_, easy);
    return outcome;
}

}  // namespace eng
