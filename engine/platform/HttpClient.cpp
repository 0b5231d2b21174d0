// The client's queue, its network thread and the hand-over of responses to the main thread.
#include "engine/platform/HttpClient.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/platform/CurlTransfer.h"
#include "engine/platform/HttpResponse.h"

namespace eng {

struct HttpClient::Job {
    HttpRequest* request;  // retained; released on the main thread only
    TransferOrder order;
};

namespace {

HttpClient* sharedClient = nullptr;

long toMilliseconds(double seconds) {
    return std::lround(seconds * 1000.0);
}

TransferOrder orderFor(const HttpRequest& request, double connectTimeout, double readTimeout,
                       const std::string& extraAuthorityFile) {
    TransferOrder order;
    order.type = request.getRequestType();
    order.url = request.getUrl();
    order.headers = request.getHeaders();
    order.body = request.getRequestData();
    order.connectTimeoutMs = toMilliseconds(connectTimeout);
    order.totalTimeoutMs = toMilliseconds(readTimeout);
    order.extraAuthorityFile = extraAuthorityFile;
    return order;
}

// Main thread: the response for `request`, unless its client has gone meanwhile.
void deliver(const std::shared_ptr<bool>& alive, HttpClient* client, HttpRequest* request,
             TransferResult& result) {
    if (*alive) {
        auto* response =
            new HttpResponse(request, result.code, std::move(result.data), std::move(result.error));
        // A copy, because the callback may replace itself on the request.
        HttpRequest::ResponseCallback callback = request->getResponseCallback();
        if (callback) {
            callback(client, response);
        }
        response->release();
    }
    request->release();
}

}  // namespace

HttpClient& HttpClient::instance() {
    if (sharedClient == nullptr) {
        sharedClient = new HttpClient();
    }
    return *sharedClient;
}

void HttpClient::destroyInstance() {
    delete sharedClient;
    sharedClient = nullptr;
}

HttpClient::HttpClient()
    : extraAuthorityFile_(ENG_EXTRA_CA_FILE_TEXT),
      transfer_(std::make_unique<CurlTransfer>()),
      alive_(std::make_shared<bool>(true)) {
    worker_ = std::thread(&HttpClient::workLoop, this);
}

HttpClient::~HttpClient() {
    *alive_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    transfer_->interrupt();
    worker_.join();
    for (Job& job : jobs_) {
        job.request->release();
    }
}

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr) {
        log("HttpClient::send - no request");
        return;
    }
    request->retain();
    Job job{request, orderFor(*request, connectTimeout_, readTimeout_, extraAuthorityFile_)};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpClient::setTimeoutForConnect(double seconds) {
    if (seconds > 0) {
        connectTimeout_ = seconds;
    }
}

void HttpClient::setTimeoutForRead(double seconds) {
    if (seconds > 0) {
        readTimeout_ = seconds;
    }
}

void HttpClient::setExtraCertificateAuthorities(const std::string& pemFile) {
    extraAuthorityFile_ = pemFile;
}

void HttpClient::workLoop() {
    for (;;) {
        TransferOrder order;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                return;
            }
            order = std::move(jobs_.front().order);
        }
        TransferResult result = transfer_->perform(order);
        // Popping and posting under the lock hands the request's reference to the main-thread
        // task, so the destructor either releases it itself or leaves it to that task.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            return;
        }
        if (result.code < 1) {
            log("HttpClient - %s %s failed: %s", requestTypeName(order.type), order.url.c_str(),
                result.error.c_str());
        }
        HttpRequest* request = jobs_.front().request;
        jobs_.pop_front();
        MainThread::post(
            [alive = alive_, client = this, request, result = std::move(result)]() mutable {
                deliver(alive, client, request, result);
            });
    }
}

}  // namespace eng
