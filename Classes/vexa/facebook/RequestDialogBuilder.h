// Builds the web dialog "apprequests": an invitation or a gift sent to friends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Variant.h"

namespace vexa::facebook {

class WebDialog;

// Collects the request's parameters and its data; `build` makes the dialog to show. Constructed
// directly (no create). Main thread only.
class RequestDialogBuilder : public eng::Object {
  public:
    // The request's answer: the platform's error (0 success), the request's id ("" when none)
    // and the ids of its recipients in the answer's order.
    using Callback = std::function<void(int error, const std::string& requestId,
                                        const std::vector<std::string>& recipients)>;

    RequestDialogBuilder();
    ~RequestDialogBuilder() override;

    // Parameters "message", "title", "to", "action_type" and "object_id"; each setter returns
    // the builder, so calls chain.
    RequestDialogBuilder& setMessage(const std::string& message);
    RequestDialogBuilder& setTitle(const std::string& title);
    RequestDialogBuilder& setTo(const std::string& to);
    // The ids joined by "," ("a,b,c"); no ids give "".
    RequestDialogBuilder& setTo(const std::vector<std::string>& ids);
    RequestDialogBuilder& setActionType(const std::string& actionType);
    RequestDialogBuilder& setObjectId(const std::string& objectId);
    // The request's data, sent as one JSON text at "data": the type is the integer at "_t",
    // anything else a text under its key.
    RequestDialogBuilder& setType(int type);
    RequestDialogBuilder& setData(const std::string& key, const std::string& text);
    RequestDialogBuilder& setCallback(const Callback& callback);

    const eng::VariantMap& getParams() const { return params_; }
    const eng::VariantMap& getData() const { return data_; }

    // Stores the data's compact JSON text at "data" among the parameters (so the builder keeps
    // it), then returns a new autoreleased dialog "apprequests" with a copy of them. With a
    // callback set, the dialog's answer hands it the text form of "request" and the recipients
    // under "to[0]", "to[1]", ... up to the first index missing; without one the dialog has no
    // callback.
    WebDialog* build();

  private:
    RequestDialogBuilder& setParam(const char* key, const std::string& text);

    eng::VariantMap params_;
    eng::VariantMap data_;
    Callback callback_;
};

}  // namespace vexa::facebook
