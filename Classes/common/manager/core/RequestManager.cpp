// JSON requests to the backend: the session header, the URL, and the reply parsed for the caller.
#include "common/manager/core/RequestManager.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/manager/core/AuthManager.h"
#include "common/utils/CommonUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"
#include "vexa/utils/JsonUtils.h"

// Builds one HTTP request per call, hands it to the engine's client and returns; the answer comes
// back through deliver(), which turns status and body into the map and code the caller sees. The
// session token is read anew for each request, so a login or logout takes effect on the next one.
// The response handler captures a copy of the callback and nothing else, so it stays valid after
// jsonRequest() has returned.
const char* const QNHostBaseURL = QN_HOST_BASE_URL_TEXT;

namespace {

const char* const kSessionTokenHeader = "session-token";
const int kUnparsableReplyCode = 999;

bool isReplyCode(int code) {
    return code >= 1 && code <= 399;
}

// AuthManager hands out only a token that can be sent as a header line.
std::vector<std::string> sessionHeaderLines() {
    const std::string token = AuthManager::getInstance()->getAuthToken();
    if (token.empty())
        return {};
    return {string_format("%s:%s", kSessionTokenHeader, token.c_str())};
}

eng::HttpRequest::Type requestType(RequestMethod method) {
    // The cast holds only while both enums use the same numbers, so a method added to one needs
    // the same number in the other.
    return static_cast<eng::HttpRequest::Type>(static_cast<int>(method));
}

void deliver(eng::HttpResponse* response, const RequestManager::ResponseCallback& callback) {
    int code = static_cast<int>(response->getResponseCode());
    eng::VariantMap reply;  // lives only while the callback runs
    // This test comes before the parse, so the body of a failed request is not read and the map
    // stays empty.
    if (!isReplyCode(code)) {
        std::printf("Http: Error: %s\n", response->getErrorBuffer().c_str());
    } else if (!vexa::utils::JsonUtils::parse(response->getResponseDataString(), reply)) {
        // The code lies above 399, so a caller that checks the range alone also treats an
        // unparsable reply as a failure.
        code = kUnparsableReplyCode;
    }
    if (callback)
        callback(&reply, code);
}

}  // namespace

RequestManager::RequestManager() : baseURL_(QNHostBaseURL) {}

RequestManager* RequestManager::getInstance() {
    // Made on first use and never freed; response handlers hold nothing of it.
    static RequestManager* const instance = [] {
        RequestManager* manager = new RequestManager();
        manager->init();
        return manager;
    }();
    return instance;
}

void RequestManager::setBaseURL(const std::string& url) {
    baseURL_ = url.empty() ? std::string(QNHostBaseURL) : url;
}

void RequestManager::jsonRequest(const char* path, RequestMethod method, const std::string& body,
                                 const ResponseCallback& callback) {
    auto* request = new eng::HttpRequest();
    request->setHeaders(sessionHeaderLines());
    // The address is composed here, so setBaseURL() affects later requests, not those already
    // sent. A null path requests the base address itself.
    request->setUrl(baseURL_ + (path != nullptr ? path : ""));
    request->setRequestType(requestType(method));
    if (method == RequestMethod::POST)
        request->setRequestData(body.c_str(), std::strlen(body.c_str()));
    request->setResponseCallback(
        [callback](eng::HttpClient*, eng::HttpResponse* response) { deliver(response, callback); });
    eng::HttpClient::instance().send(request);
    // Gives up the reference that came with new; the pointer must not be used here after this.
    request->release();
}
