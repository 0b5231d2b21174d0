// The login screen: its layout and animations, the login's road to the road map, and the social
// connect buttons.
#include "controller/Scenes/LoginLayer.h"

#include <array>
#include <string>
#include <vector>

#include "common/manager/core/AuthManager.h"
#include "common/manager/core/BalanceTransactionManager.h"
#include "common/manager/core/GiftManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/core/SoundManager.h"
#include "common/manager/core/StatisticsManager.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Dialogs/NoNetworkDialog.h"
#include "controller/Scenes/LoadingLayer.h"
#include "controller/Scenes/MenuScreenElements.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/base/Log.h"
#include "engine/events/EventListener.h"
#include "engine/platform/Device.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "vexa/admob/AdMobManager.h"
#include "vexa/facebook/Facebook.h"
#include "vexa/twitter/TwitterTools.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

using vexa::facebook::Session;

const int kBackgroundZ = -2;
// The pattern lies over the plain colour and under everything else, as the other children use 0 or
// more.
const int kPatternZ = -1;
const char* const kLogoPicture = "logo.png";
const float kLogoDepth = 50;
const float kPlayDrop = 50;
const eng::Vec2 kDottedLineOffset(-100, 5);  // from the window's centre
const float kConnectScale = 0.4f;
const float kConnectInset = 100;
// Added to the play button's z of 0 this gives 2, still under the clouds at 4 and 5.
const int kFacebookAboveThePlayButton = 2;

const float kBobDistance = 5;
const float kBobSeconds = 1.0f;

const char* const kWheelPicture = "wheel.png";
const float kWheelScale = 0.4f;
// Above the clouds, whose highest z is 5, so the wheel is drawn in front of those along the bottom
// edge.
const int kWheelZ = 100;
const float kWheelSwingSeconds = 1.0f;
const float kWheelSwingDegrees = 40;
const float kWheelTurnSeconds = 1.5f;
const float kWheelTurnDegrees = 130;

const char* const kAnchorPicture = "login_anchor@2x.png";
const eng::Vec2 kAnchorOffset(140, -15);  // from the window's centre
// Half of the swing below, so that the anchor moves evenly from -40 to 40 degrees about the
// vertical.
const float kAnchorRestDegrees = -40;
const float kAnchorSwingDegrees = 80;
const float kAnchorSwingSeconds = 1.2f;
const float kAnchorPauseSeconds = 0.1f;

const char* const kCloudSheet = "login_clouds@2x.plist";
// A cloud's place: x = xOfWidth * W + dx, y = yOfHeight * H + dy.
struct Cloud {
    const char* frame;
    eng::Vec2 anchor;
    float scale;
    // The factors are 0, 0.5 or 1 and tie a cloud to an edge or the middle, while dx and dy are
    // fixed distances from there. In a 1024 x 768 window the last cloud stands at (1 * 1024 - 250,
    // 1 * 768 - 20) = (774, 748), and in a wider window it keeps its 250 from the right edge.
    float xOfWidth, dx, yOfHeight, dy;
    int z;
};
// clang-format off
const std::array<Cloud, 16> kClouds = {{
    {"clouds_6@2x.png", {0.5f, 0.5f}, 1.0f, 0, 0,    1, -70,  5},
    {"clouds_1@2x.png", {0.5f, 0.5f}, 0.6f, 0, 170,  1, -10,  5},
    {"clouds_1@2x.png", {0.5f, 0.5f}, 1.0f, 0, -50,  1, -130, 4},
    {"clouds_5@2x.png", {0.5f, 0.5f}, 1.0f, 0, 0,    0.5f, 0, 5},
    {"clouds_1@2x.png", {0.5f, 0.5f}, 0.7f, 0, 10,   0.5f, -90, 4},
    {"clouds_2@2x.png", {0.5f, 0.5f}, 1.0f, 0, -30,  0, 80,   5},
    {"clouds_6@2x.png", {0.5f, 0.5f}, 0.7f, 0, 180,  0, 10,   5},
    {"clouds_5@2x.png", {0, 0},       0.7f, 0, 270,  0, 20,   5},
    {"clouds_5@2x.png", {0, 0},       0.5f, 0, 540,  0, 70,   5},
    {"clouds_6@2x.png", {0, 0.5f},    0.7f, 0, 610,  0, 20,   5},
    {"clouds_5@2x.png", {0.5f, 0},    0.7f, 1, -50,  0, 40,   5},
    {"clouds_2@2x.png", {0.5f, 0},    0.7f, 1, 20,   0, 180,  5},
    {"clouds_2@2x.png", {0.5f, 0},    0.5f, 1, 20,   0, 340,  4},
    {"clouds_5@2x.png", {0.5f, 0},    0.7f, 1, -10,  0, 400,  5},
    {"clouds_3@2x.png", {0.5f, 0.5f}, 0.5f, 1, 0,    1, -20,  5},
    {"clouds_5@2x.png", {0.5f, 0.5f}, 0.7f, 1, -250, 1, -20,  5},
}};
// clang-format on

const char* const kCreakSound = "wood_creak.mp4";
const char* const kLoadingSound = "loading_sound.mp4";
// Quieter than a plain effect call would ask for; startSounds plays this one last, so this volume
// is the one in force.
const float kLoadingSoundVolume = 0.3f;

// The road map's six pictures, in the order the map stacks them from the bottom.
const std::vector<std::string> kRoadMapPictures = {
    "quindle_map_bg_6.pvr.ccz", "quindle_map_bg_5.pvr.ccz", "quindle_map_bg_4.pvr.ccz",
    "quindle_map_bg_3.pvr.ccz", "quindle_map_bg_2.pvr.ccz", "quindle_map_bg_1.pvr.ccz"};

// Frames the screen might have left in the cache when it goes.
const std::array<const char*, 10> kScreenFrames = {"squares.png",
                                                   "clouds_top.png",
                                                   "clouds_bottom.png",
                                                   "logo.png",
                                                   "play_normal.png",
                                                   "play_clicked.png",
                                                   "fb_connect_normal.png",
                                                   "fb_connect_clicked.png",
                                                   "twt_connect_normal.png",
                                                   "twt_connect_clicked.png"};

const char* const kGreetingTitle = "Connected as";
const std::vector<std::string> kFacebookPermissions = {"user_friends"};
constexpr vexa::facebook::DefaultAudience kAudience{3};
constexpr vexa::facebook::LoginBehavior kLoginWithInterface{0};

// The platform makes the session only inside an Android process; elsewhere there is none, and
// Session::getActiveSession would assert.
Session* facebookSession() {
    return Session::_activeSession;
}

// No session at all counts as closed, so callers need no null check of their own before asking.
bool isFacebookOpen() {
    const Session* session = facebookSession();
    return session != nullptr && session->isOpened();
}

// A relative move, so the same action serves either button wherever it stands. Each call makes a
// new object, which lets one sequence hold two of them.
eng::MoveBy* bobUp() {
    return eng::MoveBy::create(kBobSeconds, eng::Vec2(0, kBobDistance));
}

eng::MoveBy* bobDown() {
    return eng::MoveBy::create(kBobSeconds, eng::Vec2(0, -kBobDistance));
}

// An "@2x" picture with its own anchor, or an empty sprite when the sheet lacks the frame.
eng::Sprite* makeCloud(const Cloud& cloud, const eng::Size& window) {
    eng::Sprite* sprite = elements::frameSpriteOrStandIn(cloud.frame);
    sprite->setAnchorPoint(cloud.anchor);
    sprite->setScale(cloud.scale);
    // Works on the window size passed in, so the table needs no entry per screen size.
    sprite->setPosition(cloud.xOfWidth * window.width + cloud.dx,
                        cloud.yOfHeight * window.height + cloud.dy);
    return sprite;
}

void greet(const std::string& name) {
    eng::Device::showMessageBox(kGreetingTitle, name);
}

}  // namespace

LoginLayer* LoginLayer::create() {
    return eng::createAutoreleased<LoginLayer>();
}

// The order matters in places: addButtons sets the three button members that startBobbing and
// addOnTouchListeners then use. The whole screen is built here, and init adds nothing to it.
LoginLayer::LoginLayer() {
    addBackground();
    addButtons();
    startBobbing();
    addOnTouchListeners();
    listenForSessionChanges();
    addClouds();
    addAnimations();
    startSounds();
}

// Runs when the login scene leaves the stage, which onLoadingDone brings about after the road map
// has been built. Emptying the texture cache any earlier would take away the pictures just loaded
// for the map.
LoginLayer::~LoginLayer() {
    eng::TextureCache::instance().removeAllTextures();
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (const char* frame : kScreenFrames)
        frames.removeSpriteFrameByName(frame);
    eng::log("removed login layer frames");
}

// Covers this screen's own large pictures and cloud sheet, and the loading screen's animation as
// well, since that is the next screen after a login.
void LoginLayer::prefetchArt() {
    eng::TextureCache& textures = eng::TextureCache::instance();
    for (const char* picture : {screens::kSquaresPicture, kLogoPicture, kWheelPicture})
        textures.prefetchImage(picture);
    eng::SpriteFrameCache::instance().prefetchSheet(kCloudSheet);
    LoadingLayer::prefetchArt();
}

bool LoginLayer::init() {
    return Layer::init();
}

void LoginLayer::addBackground() {
    const eng::Size& window = eng::Director::instance().getWinSize();
    addChild(eng::ColorLayer::create(eng::Rgba(screens::kSkyColour, 255)), kBackgroundZ);
    eng::Sprite* pattern = elements::makeSprite(screens::kSquaresPicture, 1, eng::Vec2(0, 0));
    addChild(pattern, kPatternZ);
    eng::Sprite* logo =
        elements::makeSprite(kLogoPicture, elements::kRetinaScale,
                             eng::Vec2(window.width / 2, window.height - kLogoDepth));
    // Anchored at its top centre, so the logo's upper edge stays 50 below the top of the window
    // whatever the picture's height.
    logo->setAnchorPoint(eng::Vec2(0.5f, 1));
    addChild(logo, 0);
}

void LoginLayer::addButtons() {
    const eng::Size& window = eng::Director::instance().getWinSize();
    const eng::Vec2 centre(window.width / 2, window.height / 2);
    // In a 1024 x 768 window the centre is (512, 384), which puts the middle of the button at
    // (512, 334).
    playButton =
        elements::makeButton("play_normal@2x.png", "play_clicked@2x.png", elements::kRetinaScale,
                             eng::Vec2(0.5f, 0.5f), centre - eng::Vec2(0, kPlayDrop));
    // The two connect buttons mirror each other: this one is anchored by its lower left corner at
    // (100, 100), the next by its lower right corner at 100 from the right edge.
    fbConnectButton =
        elements::makeButton("fb_connect_normal.png", "fb_connect_clicked.png", kConnectScale,
                             eng::Vec2(0, 0), eng::Vec2(kConnectInset, kConnectInset));
    twitterConnectButton = elements::makeButton(
        "twt_connect_normal.png", "twt_connect_clicked.png", kConnectScale, eng::Vec2(1, 0),
        eng::Vec2(window.width - kConnectInset, kConnectInset));
    eng::Sprite* dottedLine = elements::makeSprite("dotted_line@2x.png", elements::kRetinaScale,
                                                   centre + kDottedLineOffset);

    addChild(playButton, 0);
    addChild(dottedLine, 0);
    // Reads the play button's z after it has been added with 0, so the order comes out as 2.
    // Changing the play button's z moves this button along with it.
    addChild(fbConnectButton, playButton->getLocalZOrder() + kFacebookAboveThePlayButton);
    addChild(twitterConnectButton, 0);
}

// The four moves of each sequence must add up to zero, or the buttons would drift a little further
// with every round. The Facebook button goes through y 100, 105, 100, 95 and 100, the Twitter one
// through 100, 95, 100, 105 and 100.
void LoginLayer::startBobbing() {
    // In opposite phase, each back in its place every 4 s.
    fbConnectButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create({bobUp(), bobDown(), bobDown(), bobUp()})));
    twitterConnectButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create({bobDown(), bobUp(), bobUp(), bobDown()})));
}

void LoginLayer::addOnTouchListeners() {
    dialogs::onTouchEnded(playButton, [this] { onPlay(); });
    dialogs::onTouchEnded(fbConnectButton, [this] { login(); });
    // Captures nothing, as connectTwitter is static and needs no layer.
    dialogs::onTouchEnded(twitterConnectButton, [] { connectTwitter(); });
}

void LoginLayer::listenForSessionChanges() {
    // Bound to the layer: it hears the event only while the layer is on stage, and goes with it.
    eng::CustomEventListener* listener = eng::CustomEventListener::create(
        vexa::facebook::FacebookLoginStatusChangedNotification,
        [this](eng::CustomEvent* event) { onSessionStateChanged(event); });
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
}

void LoginLayer::addClouds() {
    // The sheet goes in first because makeCloud looks its frames up in the cache and falls back to
    // an empty sprite for a missing one.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kCloudSheet);
    const eng::Size& window = eng::Director::instance().getWinSize();
    for (const Cloud& cloud : kClouds)
        addChild(makeCloud(cloud, window), cloud.z);
}

void LoginLayer::addAnimations() {
    const eng::Size& window = eng::Director::instance().getWinSize();
    eng::Sprite* wheel =
        elements::makeSprite(kWheelPicture, kWheelScale, eng::Vec2(window.width / 2, 0));
    addChild(wheel, kWheelZ);
    eng::RotateBy* swing = eng::RotateBy::create(kWheelSwingSeconds, kWheelSwingDegrees);
    // reverse() returns a more general action type, while the sequence takes finite-time actions,
    // hence the cast. The reverse of a RotateBy is a RotateBy with the opposite angle.
    auto* back = static_cast<eng::FiniteTimeAction*>(swing->reverse());
    // The swing out and back cancel, so each round of 1 + 1 + 1.5 = 3.5 s leaves the wheel 130
    // degrees further on. The next round starts from there, so the wheel keeps advancing without a
    // jump.
    wheel->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {swing, back, eng::RotateBy::create(kWheelTurnSeconds, kWheelTurnDegrees)})));

    eng::Sprite* anchor =
        elements::makeSprite(kAnchorPicture, elements::kRetinaScale,
                             eng::Vec2(window.width / 2, window.height / 2) + kAnchorOffset);
    // Rotation turns about the anchor point, so pinning the top centre makes the picture swing
    // like a pendulum instead of spinning about its middle.
    anchor->setAnchorPoint(eng::Vec2(0.5f, 1));
    anchor->setRotation(kAnchorRestDegrees);
    addChild(anchor, 0);
    // Starting from -40 degrees, 80 forward reaches 40 and 80 back returns to -40. With the two
    // pauses a round takes 1.2 + 0.1 + 1.2 + 0.1 = 2.6 s and ends exactly where it began.
    anchor->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateBy::create(kAnchorSwingSeconds, kAnchorSwingDegrees),
                               eng::DelayTime::create(kAnchorPauseSeconds),
                               eng::RotateBy::create(kAnchorSwingSeconds, -kAnchorSwingDegrees),
                               eng::DelayTime::create(kAnchorPauseSeconds)})));
}

void LoginLayer::startSounds() {
    // Both loop until effects are stopped, at the one effects volume the second one sets.
    SoundManager::playEffect(kCreakSound, true);
    SoundManager::playEffect(kLoadingSound, kLoadingSoundVolume, true);
}

void LoginLayer::onPlay() {
    // Keeps a second tap from starting another login while this one is under way; onLoginComplete
    // enables the button again.
    playButton->setEnabled(false);
    AdMobManager::loadVideo();
    // Passes an empty callback: the login below does not wait for this update or look at its
    // result.
    ShuffleManager::getInstance()->updateFromRemote({});
    // The login answers later, when the layer may be gone. The watch is captured beside the raw
    // pointer and tested first, so an answer that comes too late is dropped without touching the
    // layer.
    const dialogs::Presence::Watch layer = presence_.watch();
    AuthManager::getInstance()->login([this, layer](bool success) {
        if (!layer.expired())
            onLoginComplete(success);
    });
}

void LoginLayer::onLoginComplete(bool success) {
    // Done before the result is looked at, so that the player can try again after a failure.
    playButton->setEnabled(true);
    // A failed login stops the player only when there is no active session either. With a session
    // from before, a failure still leads on to the road map, so the game opens without a network.
    if (!success && !AuthManager::getInstance()->hasActiveSession()) {
        NoNetworkDialog* dialog = NoNetworkDialog::create();
        addChild(dialog);
        dialog->showDialog();
        // Leaves the login screen as it was, with its sounds still looping behind the dialog.
        return;
    }
    // Ends the two loops begun by startSounds. It has to come before the loading scene is opened,
    // because LoadingLayer starts its own looping sound in its constructor and that would be
    // silenced too.
    SoundManager::stopEffects();
    // The clouds keep drawing from their textures.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    openLoadingScene();
    startUploads();
}

void LoginLayer::openLoadingScene() {
    eng::Scene* scene = eng::Scene::create();
    // Six pictures and no sheets, so loading is complete with the sixth picture and the completion
    // runs at the end of the animation cycle then playing. The completion is a static method and
    // holds no pointer to this layer.
    auto* loading = new LoadingLayer(kRoadMapPictures, {}, &LoginLayer::onLoadingDone);
    scene->addChild(loading);
    loading->release();  // the loading scene owns it
    // Pushed rather than replaced: the login scene stays on the stack below, so this layer and its
    // destructor's clean-up wait until onLoadingDone.
    eng::Director::instance().pushScene(scene);
    RoadMapLayer::prefetchArt();
}

// The callbacks ignore their success flags and capture nothing, so the chain runs on to the gifts
// after a failure and does not depend on this layer still being there.
void LoginLayer::startUploads() {
    // One after another, each whatever the one before achieved; failures stay queued.
    StatisticsManager::getInstance()->dispatchStatisticsToRemote([](bool) {
        BalanceTransactionManager::getInstance()->dispatchTransactionsToRemote(
            [](bool) { GiftManager::getInstance()->dispatchGiftsToRemote({}); });
    });
}

void LoginLayer::onLoadingDone() {
    // Built first, while the pictures that the loading screen fetched are still in the texture
    // cache. Replacing the login scene destroys the login layer, whose destructor empties that
    // cache.
    eng::Scene* roadMap = eng::Scene::create();
    roadMap->addChild(RoadMapLayer::create());
    eng::Director& director = eng::Director::instance();
    // The stack holds login and loading here. Popping leaves login alone, and the replacement then
    // leaves only the map; replacing without the pop would swap out the loading scene and keep the
    // login scene underneath.
    director.popScene();  // the loading scene
    // The login scene goes, and with it this layer; the map stays at the bottom for good.
    director.replaceScene(roadMap);
}

// Works as a switch: an open session is closed, any other is opened. Without a session object, as
// outside Android, a tap does nothing.
void LoginLayer::login() {
    Session* session = facebookSession();
    if (session == nullptr)
        return;
    if (session->isOpened()) {
        session->close();
    } else {
        // Nothing is awaited here. The outcome arrives as the login status event, and
        // onSessionStateChanged takes it from there.
        session->open(true, kFacebookPermissions, kAudience, kLoginWithInterface);
    }
}

void LoginLayer::onSessionStateChanged(eng::CustomEvent*) {
    // The event's content is not read; the session itself is asked. Closing the session therefore
    // does nothing here, and a user already known is not fetched or greeted again on a further
    // change.
    if (isFacebookOpen() && vexa::facebook::Facebook::getInstance()->getUser() == nullptr)
        fetchUserDetail();
}

void LoginLayer::fetchUserDetail() {
    if (!isFacebookOpen())
        return;
    // The callback captures nothing, so it can run after this layer has gone.
    vexa::facebook::Facebook::getInstance()->fetchUserDetails(
        [](int, vexa::facebook::GraphUser* user) {
            // A null user means there is no name to show, and the greeting is left out without any
            // message.
            if (user != nullptr)
                greet(user->getName());
        });
}

void LoginLayer::connectTwitter() {
    vexa::twitter::TwitterTools::login([](int, TwitterUser* user) {
        // Handled like the Facebook reply: without a user there is no greeting, and the number
        // passed along is not used.
        if (user == nullptr)
            return;
        greet(user->name);
        eng::log("username: %s", user->name.c_str());
    });
    // Written as soon as the login has been requested, so it records the tap and not the outcome.
    eng::log("twtConnectBtn Clicked \n");
}
