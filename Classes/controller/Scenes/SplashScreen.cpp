// The splash screen: its picture and the one-shot timer that hands over to the login screen.
#include "controller/Scenes/SplashScreen.h"

#include "common/manager/core/DatabaseManager.h"
#include "controller/Scenes/LoginLayer.h"
#include "controller/Scenes/MenuScreenElements.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

const eng::Rgba kBackdropColour(188, 226, 240, 255);
const float kBackdropScale = 2.0f;
const int kBackdropZ = -3;
const char* const kLaunchPicture = "splash/launch_image@2x.png";
const int kPictureZ = -2;
const float kShowSeconds = 0.5f;
const char* const kEndKey = "SplashScreen::endScene";
const float kDatabaseSeconds = 0.25f;
const char* const kDatabaseKey = "SplashScreen::openDatabase";

}  // namespace

eng::Scene* SplashScreen::createScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(SplashScreen::create());
    return scene;
}

SplashScreen* SplashScreen::create() {
    return eng::createAutoreleased<SplashScreen>();
}

bool SplashScreen::init() {
    if (!Layer::init())
        return false;
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    const eng::Vec2 centre(visible.width / 2, visible.height / 2);

    eng::ColorLayer* backdrop = eng::ColorLayer::create(kBackdropColour);
    backdrop->setPosition(centre);
    backdrop->setScale(kBackdropScale);
    // The lower z order, -3 against -2, keeps the backdrop behind the picture.
    addChild(backdrop, kBackdropZ);
    addChild(screens::makePicture(kLaunchPicture, eng::Vec2(0.5f, 0.5f), centre), kPictureZ);
    return true;
}

void SplashScreen::onEnter() {
    Layer::onEnter();
    LoginLayer::prefetchArt();  // decoded while the splash shows
    // Opened (on a fresh install, copied from the package) in a quiet frame of its own rather
    // than in the frame of the login's first reply.
    scheduleOnce([](float) { DatabaseManager::getInstance(); }, kDatabaseSeconds, kDatabaseKey);
    scheduleOnce([this](float elapsed) { endScene(elapsed); }, kShowSeconds, kEndKey);
}

void SplashScreen::endScene(float) {
    // Made only when the timer fires, so this class builds no login layer while the picture shows.
    eng::Scene* login = eng::Scene::create();
    login->addChild(LoginLayer::create());
    eng::Director::instance().replaceScene(login);
}
