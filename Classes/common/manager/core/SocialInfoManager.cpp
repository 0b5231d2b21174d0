// Page links and share texts as plain strings of the key-value store.
#include "common/manager/core/SocialInfoManager.h"

#include "engine/platform/KeyValueStore.h"
#include "vexa/facebook/ShareDialogParams.h"

namespace {

using vexa::facebook::ShareDialogParams;

// Page links and share texts pass straight between the caller and the key-value store, with
// nothing kept in memory, so a getter sees whatever was stored last. Single values are written
// through storeAndFlush and read through stored. The five Facebook texts instead run through one
// table, which the setter walks to fill the store and the getter walks to fill a share object, so
// both sides agree on the keys. The key strings name data already saved on devices: changing one
// leaves the old value unread.
const char* const kFacebookURLKey = "facebookURL";
const char* const kTwitterURLKey = "twitterURL";
const char* const kInstagramURLKey = "instagramURL";
const char* const kTwitterShareTextKey = "twitter_share_text";
const char* const kTwitterSharePictureKey = "twitter_share_picture";

// The Facebook share texts: the reply's member, the stored key and the share object's setter,
// in the order they are stored.
struct FacebookShareText {
    const char* member;
    const char* key;
    void (ShareDialogParams::*setter)(const std::string&);
};

// One row serves both directions: the reply's "link" is saved under "fb_share_link" and later
// handed to setLink. A new text needs only a row here, as both loops run over the whole table.
const FacebookShareText kFacebookShareTexts[] = {
    {"link", "fb_share_link", &ShareDialogParams::setLink},
    {"name", "fb_share_name", &ShareDialogParams::setName},
    {"caption", "fb_share_caption", &ShareDialogParams::setCaption},
    {"description", "fb_share_description", &ShareDialogParams::setDescription},
    {"picture", "fb_share_picture", &ShareDialogParams::setPicture},
};

// Flushing on each call suits a lone value; a group of values is better written in its own loop
// with one flush at the end.
void storeAndFlush(const char* key, const std::string& value) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setString(key, value);
    store.flush();
}

std::string stored(const char* key) {
    return eng::KeyValueStore::instance().getString(key);
}

}  // namespace

void SocialInfoManager::setFacebookURL(const std::string& url) {
    storeAndFlush(kFacebookURLKey, url);
}

void SocialInfoManager::setTwitterURL(const std::string& url) {
    storeAndFlush(kTwitterURLKey, url);
}

void SocialInfoManager::setInstagramURL(const std::string& url) {
    storeAndFlush(kInstagramURLKey, url);
}

void SocialInfoManager::setTwitterShareText(const std::string& text) {
    storeAndFlush(kTwitterShareTextKey, text);
}

void SocialInfoManager::setTwitterShareImage(const std::string& picture) {
    storeAndFlush(kTwitterSharePictureKey, picture);
}

void SocialInfoManager::setFacebookShareParams(const eng::VariantMap& params) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // Walking the table, not the map, ignores members the table does not know and overwrites a
    // missing one with "", so no text of an earlier reply survives beside the new ones.
    for (const FacebookShareText& text : kFacebookShareTexts) {
        const auto found = params.find(text.member);
        store.setString(text.key, found != params.end() ? found->second.asString() : "");
    }
    store.flush();
}

std::string SocialInfoManager::getFacebookURL() {
    return stored(kFacebookURLKey);
}

std::string SocialInfoManager::getTwitterURL() {
    return stored(kTwitterURLKey);
}

std::string SocialInfoManager::getInstagramURL() {
    return stored(kInstagramURLKey);
}

std::string SocialInfoManager::getTwitterShareText() {
    return stored(kTwitterShareTextKey);
}

std::string SocialInfoManager::getTwitterShareImage() {
    return stored(kTwitterSharePictureKey);
}

ShareDialogParams* SocialInfoManager::getFacebookShareParams() {
    ShareDialogParams* params = ShareDialogParams::create();
    // Callers must be ready for null here: it means the share object could not be created, not
    // that the texts are empty.
    if (params == nullptr)
        return nullptr;
    for (const FacebookShareText& text : kFacebookShareTexts)
        (params->*text.setter)(stored(text.key));
    return params;
}
