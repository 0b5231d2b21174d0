// The share parameters' named keys.
#include "vexa/facebook/ShareDialogParams.h"

namespace vexa::facebook {
namespace {

// Shared by setFriends and getFriends, which must use the same key for the list to be read back.
const char* const kFriendsKey = "friends";

}  // namespace

ShareDialogParams* ShareDialogParams::create() {
    return createAutoreleasedHolding<ShareDialogParams>(eng::VariantMap{});
}

void ShareDialogParams::setLink(const std::string& link) {
    set("link", link);
}

void ShareDialogParams::setName(const std::string& name) {
    set("name", name);
}

void ShareDialogParams::setCaption(const std::string& caption) {
    set("caption", caption);
}

void ShareDialogParams::setDescription(const std::string& description) {
    set("description", description);
}

void ShareDialogParams::setPicture(const std::string& picture) {
    set("picture", picture);
}

std::string ShareDialogParams::getLink() const {
    // Reads the same key that setLink writes; the two literals have to change together.
    return getString("link");
}

std::string ShareDialogParams::getDescription() const {
    return getString("description");
}

void ShareDialogParams::setFriends(const std::list<std::string>& friends) {
    // The ids stay separate elements, unlike RequestDialogBuilder::setTo, which joins them into
    // one text with commas.
    setTexts(kFriendsKey, friends);
}

std::list<std::string> ShareDialogParams::getFriends() const {
    // The template argument picks the container to fill. The list is returned by value, so
    // changing it leaves the parameters alone until it is passed to setFriends.
    return getTexts<std::list<std::string>>(kFriendsKey);
}

}  // namespace vexa::facebook
