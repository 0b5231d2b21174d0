// Builds the web dialog "feed": a post to the player's own timeline.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Variant.h"

namespace vexa::facebook {

class WebDialog;

// Collects the feed's parameters; `build` makes the dialog to show. Constructed directly (no
// create): on the stack, or with new and released. Main thread only.
class FeedDialogBuilder : public eng::Object {
  public:
    // The post's answer: the platform's error (0 success) and the id of the new post, "" when
    // nothing was posted or the answer carried none.
    using Callback = std::function<void(int error, const std::string& postId)>;

    FeedDialogBuilder();
    ~FeedDialogBuilder() override;

    // Each setter stores its text under its key ("name", "link", "caption", "description",
    // "to") and returns the builder, so calls chain.
    FeedDialogBuilder& setName(const std::string& name);
    FeedDialogBuilder& setLink(const std::string& link);
    FeedDialogBuilder& setCaption(const std::string& caption);
    FeedDialogBuilder& setDescription(const std::string& description);
    FeedDialogBuilder& setTo(const std::string& to);
    FeedDialogBuilder& setCallback(const Callback& callback);

    const eng::VariantMap& getParams() const { return params_; }

    // A new autoreleased dialog "feed" with a copy of the parameters. With a callback set, the
    // dialog's answer hands it the text form of the answer's "post_id"; without one the dialog
    // has no callback. The builder stays as it was.
    WebDialog* build() const;

  private:
    FeedDialogBuilder& setParam(const char* key, const std::string& text);

    eng::VariantMap params_;
    Callback callback_;
};

}  // namespace vexa::facebook
