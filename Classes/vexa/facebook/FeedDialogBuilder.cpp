// The feed dialog's parameters and the adapter of its answer.
#include "vexa/facebook/FeedDialogBuilder.h"

#include "vexa/facebook/WebDialog.h"

namespace vexa::facebook {

FeedDialogBuilder::FeedDialogBuilder() = default;

FeedDialogBuilder::~FeedDialogBuilder() = default;

FeedDialogBuilder& FeedDialogBuilder::setParam(const char* key, const std::string& text) {
    // Setting a key again replaces its text. An empty text still creates the key, while a
    // parameter that was never set stays out of the map.
    params_[key] = text;
    return *this;
}

FeedDialogBuilder& FeedDialogBuilder::setName(const std::string& name) {
    return setParam("name", name);
}

FeedDialogBuilder& FeedDialogBuilder::setLink(const std::string& link) {
    return setParam("link", link);
}

FeedDialogBuilder& FeedDialogBuilder::setCaption(const std::string& caption) {
    return setParam("caption", caption);
}

FeedDialogBuilder& FeedDialogBuilder::setDescription(const std::string& description) {
    return setParam("description", description);
}

FeedDialogBuilder& FeedDialogBuilder::setTo(const std::string& to) {
    return setParam("to", to);
}

FeedDialogBuilder& FeedDialogBuilder::setCallback(const Callback& callback) {
    // Read only by build, so a callback set later does not reach a dialog already built.
    callback_ = callback;
    return *this;
}

WebDialog* FeedDialogBuilder::build() const {
    // Stays empty when no callback was set, and is passed on that way.
    WebDialog::Callback adapter;
    if (callback_) {
        // The callback is copied into the adapter, so the dialog's answer does not depend on the
        // builder still existing.
        adapter = [callback = callback_](int error, const eng::VariantMap& result) {
            const auto postId = result.find("post_id");
            // An answer without "post_id" reaches the callback as "", whatever the error says.
            callback(error, postId == result.end() ? std::string() : postId->second.asString());
        };
    }
    return WebDialog::create("feed", params_, adapter);
}

}  // namespace vexa::facebook
