// The platform's native Facebook share dialog.
#pragma once

#include <functional>
#include <string>

namespace vexa::facebook {

class GraphObject;
class ShareDialogParams;
class OpenGraphActionShareDialogParams;

// Static operations only, forwarded to the Android bridge (vexa::jni::DialogAndroid). Ask
// `canPresent` first; where it says no, fall back to a web dialog (FeedDialogBuilder).
// Main thread only.
class Dialog {
  public:
    // The share dialog's answer, the result first and the error second (0 success; a
    // cancellation is no error). The result is an autoreleased Graph object holding
    // "didCancel" (a boolean), "completionGesture" and "postId" (texts as the platform gave
    // them, "" included); it lives until the pool drains after the completion returned.
    using Completion = std::function<void(GraphObject* result, int error)>;

    Dialog() = delete;

    // Whether the platform can present its share dialog now; false when the platform cannot be
    // asked. The parameters are not looked at.
    static bool canPresent(ShareDialogParams* params);
    // Presents the share dialog with the parameters' map, unchanged. `completion` may be empty;
    // it runs once, when the platform answers.
    static void present(ShareDialogParams* params, const Completion& completion);

    // The Open Graph variants: the same check, and the action dialog, which receives the action
    // at "action" as JSON text.
    static bool canPresent(OpenGraphActionShareDialogParams* params);
    static void present(OpenGraphActionShareDialogParams* params, const Completion& completion);

    // Presents the share dialog with a new parameters object holding the five texts.
    static void presentShareLink(const std::string& link, const std::string& name,
                                 const std::string& caption, const std::string& description,
                                 const std::string& picture, const Completion& completion);
};

}  // namespace vexa::facebook
