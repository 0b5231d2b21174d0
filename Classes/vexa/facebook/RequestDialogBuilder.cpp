// The app-request dialog's parameters and data, and the adapter of its answer.
#include "vexa/facebook/RequestDialogBuilder.h"

#include "vexa/facebook/AppRequests.h"
#include "vexa/facebook/WebDialog.h"
#include "vexa/utils/JsonUtils.h"
#include "vexa/utils/VXStringUtils.h"

namespace vexa::facebook {
namespace {

// The texts under "to[0]", "to[1]", ... in index order, up to the first index missing.
std::vector<std::string> recipientsOf(const eng::VariantMap& result) {
    std::vector<std::string> recipients;
    for (int index = 0;; ++index) {
        // The keys are built from the index, so the map's own order plays no part. Ids at "to[0]",
        // "to[1]" and "to[3]" give two recipients, because the search ends at the missing "to[2]".
        // A result without "to[0]" gives an empty list.
        const auto found = result.find("to[" + std::to_string(index) + "]");
        if (found == result.end())
            return recipients;
        recipients.push_back(found->second.asString());
    }
}

}  // namespace

RequestDialogBuilder::RequestDialogBuilder() = default;

RequestDialogBuilder::~RequestDialogBuilder() = default;

RequestDialogBuilder& RequestDialogBuilder::setParam(const char* key, const std::string& text) {
    // Assignment replaces an earlier value, so the last call for a key wins. Both setTo overloads
    // write "to" and therefore override each other rather than add up.
    params_[key] = text;
    return *this;
}

RequestDialogBuilder& RequestDialogBuilder::setMessage(const std::string& message) {
    return setParam("message", message);
}

RequestDialogBuilder& RequestDialogBuilder::setTitle(const std::string& title) {
    return setParam("title", title);
}

RequestDialogBuilder& RequestDialogBuilder::setTo(const std::string& to) {
    return setParam("to", to);
}

RequestDialogBuilder& RequestDialogBuilder::setTo(const std::vector<std::string>& ids) {
    return setParam("to", vexa::utils::VXStringUtils::join(ids, ","));
}

RequestDialogBuilder& RequestDialogBuilder::setActionType(const std::string& actionType) {
    return setParam("action_type", actionType);
}

RequestDialogBuilder& RequestDialogBuilder::setObjectId(const std::string& objectId) {
    return setParam("object_id", objectId);
}

RequestDialogBuilder& RequestDialogBuilder::setType(int type) {
    // Stored as an integer, unlike the texts of setData. Both share one map, so a setData call
    // with this same key would replace the type.
    data_[AppRequestsDataTypeKey] = type;
    return *this;
}

RequestDialogBuilder& RequestDialogBuilder::setData(const std::string& key,
                                                    const std::string& text) {
    data_[key] = text;
    return *this;
}

RequestDialogBuilder& RequestDialogBuilder::setCallback(const Callback& callback) {
    callback_ = callback;
    return *this;
}

WebDialog* RequestDialogBuilder::build() {
    // Written anew at each build, so data set between two builds reaches the second dialog. It
    // also has to come before the create call below, which takes the parameters.
    params_["data"] = vexa::utils::JsonUtils::toJsonString(data_);
    WebDialog::Callback adapter;
    // An empty callback must leave the adapter empty too. A lambda wrapped around it would look
    // like a set callback to WebDialog::show, and calling the empty function inside would throw.
    if (callback_) {
        // The adapter captures a copy of the callback and not the builder, so the answer may
        // arrive after the builder is gone. A later setCallback does not change dialogs already
        // built.
        adapter = [callback = callback_](int error, const eng::VariantMap& result) {
            const auto request = result.find("request");
            callback(error, request == result.end() ? std::string() : request->second.asString(),
                     recipientsOf(result));
        };
    }
    return WebDialog::create("apprequests", params_, adapter);
}

}  // namespace vexa::facebook
