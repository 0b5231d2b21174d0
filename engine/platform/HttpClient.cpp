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

struct HttpClient::Answer {
    HttpRequest* request = nullptr;  // retained, as in its job
    TransferResult result;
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

// Main thread: `request`'s response to its callback, then the client's hold on the request let go.
void deliver(HttpClient* client, HttpRequest* request, TransferResult& result) {
    auto* response =
        new HttpResponse(request, result.code, std::move(result.data), std::move(result.error));
    // A copy, because the callback may replace itself on the request.
    HttpRequest::ResponseCallback callback = request->getResponseCallback();
    if (callback) {
        callback(client, response);
    }
    response->release();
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
    for (Answer& answer : answers_) {
        answer.request->release();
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
        // Moved under the lock, each request is held in exactly one of the two lists, whose
        // requests the destructor releases.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            return;
        }
        if (result.code < 1) {
            log("HttpClient - %s %s failed: %s", requestTypeName(order.type), order.url.c_str(),
                result.error.c_str());
        }
        answers_.push_back(Answer{jobs_.front().request, std::move(result)});
        jobs_.pop_front();
        postDelivery();
    }
}

void HttpClient::postDelivery() {
    MainThread::post([alive = alive_, this] {
        if (*alive) {
            deliverNext();
        }
    });
}

void HttpClient::deliverNext() {
    const unsigned long drain = MainThread::drainCount();
    if (drain == lastDeliveryDrain_) {
        postDelivery();
        return;
    }
    lastDeliveryDrain_ = drain;
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    // The callback may destroy the client: nothing of it is used afterwards.
    deliver(this, answer.request, answer.result);
}

}  // namespace eng
