// Leaving the menu screens, the contact screen's links and the caches it empties.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "common/manager/core/SocialInfoManager.h"
#include "controller/Scenes/ContactLayer.h"
#include "controller/Scenes/NetworkLayer.h"
#include "controller/Scenes/SettingsLayer.h"
#include "controller/Scenes/SouvenirsLayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"

namespace {

// Opens menu screens in scenes of their own over the fixture's scene, taps their buttons and reads
// the results from shared engine services: the director's scene stack, the started sounds, the
// URLs the device recorded and the two resource caches. The tap comes first, then, where a screen
// should close, a step, and the checks last. Because the device's records outlive a single test,
// the fixture clears them on both sides of it, and a test that checks twice clears them in
// between.
const std::vector<std::string> kOneClick = {"button_click.mp4"};

class MenuScreenNavigationTest : public screen_test::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        eng::Device::clearRecords();
    }
    void TearDown() override {
        eng::Device::clearRecords();
        ScreenTest::TearDown();
    }

    // The contact screen's link buttons, in the order they were added.
    std::vector<QNButton*> openContactScreen() {
        ContactLayer* layer = ContactLayer::create();
        pushScreen(layer);
        contact = layer;
        std::vector<QNButton*> buttons = childrenOf<QNButton>(layer);
        // Relies on the close button being the last button child and on there being at least one,
        // since pop_back on an empty vector is undefined. What stays is indexed by the tests as 0
        // mail, 1 Facebook, 2 Instagram, 3 Twitter.
        buttons.pop_back();  // the close button
        return buttons;
    }

    // Set by openContactScreen() and not retained here. The pushed scene keeps the layer alive, so
    // the pointer must not be used once the screen has closed.
    ContactLayer* contact = nullptr;
};

TEST_F(MenuScreenNavigationTest, EachScreensCloseButtonClicksAndPopsBackToTheScreenBelow) {
    struct Case {
        const char* name;
        std::function<eng::Layer*()> make;
    };
    const Case cases[] = {
        {"souvenirs", [] { return SouvenirsLayer::create(); }},
        {"settings", [] { return SettingsLayer::create(); }},
        {"contact", [] { return ContactLayer::create(); }},
        {"network", [] { return eng::createAutoreleased<NetworkLayer>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Layer* layer = c.make();
        ASSERT_NE(layer, nullptr);
        // Our own reference keeps the layer readable after its scene is gone; without it the count
        // below would be read from a destroyed object.
        layer->retain();
        pushScreen(layer);
        // Drops the sounds of the previous pass, so that kOneClick is compared with this screen's
        // click alone.
        eng::AudioEngine::instance().clearHistory();
        tap(closeButtonOf(layer));
        step();
        EXPECT_EQ(eng::Director::instance().getRunningScene(), scene);
        // Back to one scene, which is also the state the next pass starts from.
        EXPECT_EQ(eng::Director::instance().getSceneCount(), 1u);
        EXPECT_EQ(soundsStarted(), kOneClick);
        EXPECT_EQ(layer->referenceCount(), 1u);  // only ours: the screen went with its scene
        // Gives up the reference taken above, the last one, so the layer must not be touched after
        // this.
        layer->release();
    }
}

TEST_F(MenuScreenNavigationTest, EachContactButtonOpensExactlyItsLinkAtTheTap) {
    SocialInfoManager::setFacebookURL("https://facebook.example/voyage");
    SocialInfoManager::setInstagramURL("https://instagram.example/voyage");
    SocialInfoManager::setTwitterURL("https://twitter.example/voyage");
    const std::vector<QNButton*> buttons = openContactScreen();
    // Stops the test before buttons[3] is indexed further down.
    ASSERT_EQ(buttons.size(), 4u);
    for (QNButton* button : buttons)
        tap(button);
    EXPECT_EQ(eng::Device::openedUrls(),
              std::vector<std::string>({QNEmailURL, "https://facebook.example/voyage",
                                        "https://instagram.example/voyage",
                                        "https://twitter.example/voyage"}));
    EXPECT_EQ(soundsStarted().size(), 4u);  // one click each
    // The contact layer is still the first child of the running scene: opening links does not
    // leave the screen.
    EXPECT_EQ(eng::Director::instance().getRunningScene()->getChildren()[0], contact);

    // A later login reply changes a link: the next tap opens the new one.
    SocialInfoManager::setTwitterURL("https://twitter.example/voyage-new");
    // Without this the four earlier URLs would stand in front of the new one in the comparison
    // below.
    eng::Device::clearRecords();
    tap(buttons[3]);
    EXPECT_EQ(eng::Device::openedUrls(),
              std::vector<std::string>({"https://twitter.example/voyage-new"}));
}

TEST_F(MenuScreenNavigationTest, ALinkNeverSentIsHandedOnEmpty) {
    const std::vector<QNButton*> buttons = openContactScreen();
    tap(buttons[1]);
    // One entry, not an empty list: the tap still reaches the device although this test has set no
    // link.
    EXPECT_EQ(eng::Device::openedUrls(), std::vector<std::string>({""}));
}

TEST_F(MenuScreenNavigationTest, TheMailLinkAddressesTheSupportMailboxWithItsSubject) {
    const std::string link = QNEmailURL;
    // A search backwards from position 0 can match only at the very start, so 0 means that the
    // link begins with this text; otherwise the result is npos.
    EXPECT_EQ(link.rfind("mailto:", 0), 0u);
    const std::string subject = "?Subject=Quindle%20Support";
    // Strictly greater, so at least one character of address lies between the prefix and the
    // subject. It also keeps the subtraction in the next check from wrapping below zero.
    ASSERT_GT(link.size(), std::string("mailto:").size() + subject.size());
    EXPECT_EQ(link.substr(link.size() - subject.size()), subject);
}

TEST_F(MenuScreenNavigationTest, ClosingTheContactScreenEmptiesTheSpriteFramesAndUnusedTextures) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    eng::TextureCache& textures = eng::TextureCache::instance();
    frames.addSpriteFramesWithFile("coins_sequence.plist");
    // Makes sure the sheet really was loaded; otherwise the check after closing would pass without
    // proving anything.
    ASSERT_TRUE(frames.isSheetLoaded("coins_sequence.plist"));
    ASSERT_NE(textures.addImage("lock_icon@2x.png"), nullptr);  // used by nothing
    scene->addChild(eng::Sprite::create("star_icon.png"));      // used by the screen below
    openContactScreen();
    step();  // the frame's autorelease pool lets go of the new textures

    tap(closeButtonOf(contact));
    step();
    EXPECT_FALSE(frames.isSheetLoaded("coins_sequence.plist"));
    EXPECT_EQ(textures.getTextureForKey("lock_icon@2x.png"), nullptr);
    EXPECT_EQ(textures.getTextureForKey("whale@2x.png"), nullptr);  // the screen's own
    // The counterpart of the two checks above: the sprite in the base scene still holds this
    // texture, so closing drops unused textures and not the whole cache.
    EXPECT_NE(textures.getTextureForKey("star_icon.png"), nullptr);
}

TEST_F(MenuScreenNavigationTest, TheNetworkScreensButtonsOnlyClick) {
    NetworkLayer* layer = eng::createAutoreleased<NetworkLayer>();
    pushScreen(layer);
    eng::Scene* screen = eng::Director::instance().getRunningScene();
    std::vector<QNButton*> buttons = childrenOf<QNButton>(layer);
    // Three with the close button. The count is settled before the first two are indexed.
    ASSERT_EQ(buttons.size(), 3u);
    tap(buttons[0]);
    tap(buttons[1]);
    EXPECT_EQ(soundsStarted(), std::vector<std::string>(2, "button_click.mp4"));
    EXPECT_TRUE(eng::Device::openedUrls().empty());
    EXPECT_EQ(eng::Director::instance().getRunningScene(), screen);
}

}  // namespace
