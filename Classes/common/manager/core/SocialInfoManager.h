// The game's page links and the texts of its Facebook and Twitter shares.
#pragma once

#include <string>

#include "engine/base/Variant.h"

namespace vexa::facebook {
class ShareDialogParams;
}

// Static functions only, over plain strings of the key-value store: "facebookURL",
// "twitterURL", "instagramURL", the five "fb_share_" texts, "twitter_share_text" and
// "twitter_share_picture". Each good login reply sets them all; before the first one every value
// reads "". The texts are kept as sent, "country" included (the sharing replaces it). Each
// setter flushes the store. Main thread only.
class SocialInfoManager {
  public:
    SocialInfoManager() = delete;

    static void setFacebookURL(const std::string& url);
    static void setTwitterURL(const std::string& url);
    static void setInstagramURL(const std::string& url);
    static void setTwitterShareText(const std::string& text);
    static void setTwitterShareImage(const std::string& picture);
    // Stores the map's "link", "name", "caption", "description" and "picture" as texts (their
    // text forms; a missing member stores "") under the "fb_share_" keys, with one flush.
    static void setFacebookShareParams(const eng::VariantMap& params);

    static std::string getFacebookURL();
    static std::string getTwitterURL();
    static std::string getInstagramURL();
    static std::string getTwitterShareText();
    static std::string getTwitterShareImage();
    // A new autoreleased share object holding the five stored texts.
    static vexa::facebook::ShareDialogParams* getFacebookShareParams();
};
