// Page links and share texts: stored as plain strings, flushed, read back as the share object.
#include "common/manager/core/SocialInfoManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"
#include "vexa/facebook/ShareDialogParams.h"

namespace {

using eng::Variant;
using eng::VariantMap;

// The values are read through the manager and also straight from the store under their literal
// keys. A restart in between separates values that reached the disk from values held only in
// memory.
class SocialInfoManagerTest : public testing_support::WritableFolderTest {
  protected:
    // Drops the store without flushing and loads it again: only flushed values survive.
    static void restart() { eng::KeyValueStore::destroyInstance(); }
    // Bypasses the manager, so a changed key name is noticed even if its setter and getter still
    // agree with each other.
    static std::string stored(const char* key) {
        return eng::KeyValueStore::instance().getString(key);
    }

    // Gives each test a current pool for the share objects the manager returns. It lives as long
    // as the fixture object, so those objects stay valid to the end of the test body.
    eng::AutoreleasePool::Scope pool;
};

// The five texts all differ, so two keys swapped in storing or reading would show.
const VariantMap kShareTexts = {{"link", "https://l"},
                                {"name", "Voyage"},
                                {"caption", "cap"},
                                {"description", "I sailed to country!"},
                                {"picture", "https://p.png"}};

// The share object exists even when nothing was stored, and holds all five members as empty
// strings. Callers can read each member without testing for its presence.
TEST_F(SocialInfoManagerTest, BeforeAnyLoginEveryValueIsEmpty) {
    EXPECT_EQ(SocialInfoManager::getFacebookURL(), "");
    EXPECT_EQ(SocialInfoManager::getTwitterURL(), "");
    EXPECT_EQ(SocialInfoManager::getInstagramURL(), "");
    EXPECT_EQ(SocialInfoManager::getTwitterShareText(), "");
    EXPECT_EQ(SocialInfoManager::getTwitterShareImage(), "");
    vexa::facebook::ShareDialogParams* params = SocialInfoManager::getFacebookShareParams();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(
        params->getValue(),
        Variant(VariantMap{
            {"link", ""}, {"name", ""}, {"caption", ""}, {"description", ""}, {"picture", ""}}));
}

// One row of the table below: the literal storage key with the static setter and getter that must
// both use it.
struct TextCase {
    const char* key;
    void (*set)(const std::string&);
    std::string (*get)();
};

// Each setter must flush by itself, because the restart drops whatever was not written.
TEST_F(SocialInfoManagerTest, EachSetterStoresItsKeyAndFlushes) {
    const TextCase cases[] = {
        {"facebookURL", &SocialInfoManager::setFacebookURL, &SocialInfoManager::getFacebookURL},
        {"twitterURL", &SocialInfoManager::setTwitterURL, &SocialInfoManager::getTwitterURL},
        {"instagramURL", &SocialInfoManager::setInstagramURL, &SocialInfoManager::getInstagramURL},
        {"twitter_share_text", &SocialInfoManager::setTwitterShareText,
         &SocialInfoManager::getTwitterShareText},
        {"twitter_share_picture", &SocialInfoManager::setTwitterShareImage,
         &SocialInfoManager::getTwitterShareImage},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.key);
        // The value contains its own key, so a setter or getter tied to a neighbour's key returns
        // visibly wrong text.
        const std::string value = std::string("value of ") + c.key;
        c.set(value);
        restart();
        EXPECT_EQ(stored(c.key), value);
        EXPECT_EQ(c.get(), value);
        // An empty text must replace the earlier value and be flushed as well. If the setter
        // ignored it, the old text would come back after the restart.
        c.set("");
        restart();
        EXPECT_EQ(c.get(), "");
    }
}

// A single call stores all five texts under their own "fb_share_" keys, and the restart right
// after it shows that none waits for a later flush.
TEST_F(SocialInfoManagerTest, ShareParamsAreStoredUnderTheirFiveKeysWithOneFlush) {
    SocialInfoManager::setFacebookShareParams(kShareTexts);
    restart();
    EXPECT_EQ(stored("fb_share_link"), "https://l");
    EXPECT_EQ(stored("fb_share_name"), "Voyage");
    EXPECT_EQ(stored("fb_share_caption"), "cap");
    EXPECT_EQ(stored("fb_share_description"), "I sailed to country!");
    EXPECT_EQ(stored("fb_share_picture"), "https://p.png");

    vexa::facebook::ShareDialogParams* params = SocialInfoManager::getFacebookShareParams();
    ASSERT_NE(params, nullptr);
    // The object is already in the current pool, so the caller does not release it, and must
    // retain it to use it beyond the pool's life.
    EXPECT_TRUE(eng::AutoreleasePool::current().contains(params));
    EXPECT_EQ(params->getValue(), Variant(kShareTexts));
}

// The second reply has an empty name, which must overwrite "Voyage". Skipping empty members would
// mix texts from two replies.
TEST_F(SocialInfoManagerTest, ALaterReplyReplacesEveryShareText) {
    SocialInfoManager::setFacebookShareParams(kShareTexts);
    const VariantMap later = {{"link", "https://l2"},
                              {"name", ""},
                              {"caption", "cap2"},
                              {"description", "d2"},
                              {"picture", "p2"}};
    SocialInfoManager::setFacebookShareParams(later);
    EXPECT_EQ(SocialInfoManager::getFacebookShareParams()->getValue(), Variant(later));
}

TEST_F(SocialInfoManagerTest, ShareTextsAreStoredAsTheirTextForms) {
    // The login handler checks the members first; a missing one still stores "".
    SocialInfoManager::setFacebookShareParams({{"link", 5}, {"name", "n"}});
    // The number 5 is stored as the text "5", and the three members that were not passed read back
    // as empty strings.
    EXPECT_EQ(
        SocialInfoManager::getFacebookShareParams()->getValue(),
        Variant(VariantMap{
            {"link", "5"}, {"name", "n"}, {"caption", ""}, {"description", ""}, {"picture", ""}}));
}

}  // namespace
