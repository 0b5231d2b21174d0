// The contact screen: layout and the links it opens.
#include "controller/Scenes/ContactLayer.h"

#include <functional>
#include <string>

#include "common/manager/core/SocialInfoManager.h"
#include "controller/Scenes/MenuScreenElements.h"
#include "engine/platform/Device.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"

// Builds the contact screen in its constructor and opens a link for each of its four buttons.
// Links are passed around as functions, not strings, so that each is looked up when its button is
// tapped. On leaving, the destructor empties the engine's picture caches, which screens underneath
// must allow for.
const char* const QNEmailURL = QN_EMAIL_URL_TEXT;

namespace {

const float kButtonOffsetX = 120;  // either side of the centre
const float kUpperRowRise = 40;    // above the centre
const float kLowerRowDrop = 120;   // below the centre

// Opens the link that `link` gives at the moment of the tap.
std::function<void()> opener(std::function<std::string()> link) {
    // The returned handler owns its link function, since the parameter itself ends with this call.
    return [link = std::move(link)] { eng::Device::openUrl(link()); };
}

}  // namespace

ContactLayer* ContactLayer::create() {
    return eng::createAutoreleased<ContactLayer>();
}

ContactLayer::ContactLayer() {
    eng::Sprite* whale = screens::makePicture("whale@2x.png", eng::Vec2(0, 0), eng::Vec2(0, 150));
    eng::Label* title = screens::makeScreenTitle("Contact");
    addTopDotLines();
    addChild(whale, 0);
    addChild(title, 0);
    initializeButtons();
}

ContactLayer::~ContactLayer() {
    // The screen's own pictures go first, so that their textures count as unused.
    removeAllChildren();
    eng::TextureCache::instance().removeUnusedTextures();
    // This drops the frames of other screens too, so code that uses a sheet afterwards has to load
    // it again, as GameLayer::initCards() does.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
}

void ContactLayer::initializeButtons() {
    // The buttons form a two-by-two grid placed from the window's centre. In a window of 640 by
    // 960 the columns stand at x 200 and 440 and the rows at y 520 and 360.
    const eng::Size& window = eng::Director::instance().getWinSize();
    const float left = window.width / 2 - kButtonOffsetX;
    const float right = window.width / 2 + kButtonOffsetX;
    const float upper = window.height / 2 + kUpperRowRise;
    const float lower = window.height / 2 - kLowerRowDrop;
    // The mail link is a constant, so a small lambda wraps it to fit opener(); the three social
    // links pass their getter uncalled.
    addChild(screens::makeButton("mail_button_normal@2x.png", "mail_button_selected@2x.png",
                                 {left, upper}, opener([] { return std::string(QNEmailURL); })),
             0);
    addChild(screens::makeButton("fb_button_normal@2x.png", "fb_button_selected@2x.png",
                                 {right, upper}, opener(&SocialInfoManager::getFacebookURL)),
             0);
    addChild(
        screens::makeButton("instagram_button_normal@2x.png", "instagram_button_selected@2x.png",
                            {left, lower}, opener(&SocialInfoManager::getInstagramURL)),
        0);
    addChild(screens::makeButton("twitter_button_normal@2x.png", "twitter_button_selected@2x.png",
                                 {right, lower}, opener(&SocialInfoManager::getTwitterURL)),
             0);
    addChild(screens::makeCloseButton(), 0);
}
