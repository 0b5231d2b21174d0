// Launch and background handling of the game.
#include "AppDelegate.h"

#include "controller/Scenes/SplashScreen.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Files.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "vexa/facebook/Facebook.h"
#include "vexa/facebook/Session.h"

// Sets up the display, the Facebook session and the resource search paths at launch, shows the
// splash scene, and halts animation and sound while the game is in the background.
// createApplicationDelegate makes the one delegate, and the engine then drives it through the
// overridden application callbacks. The launch steps are ordered: the texture format, the design
// size and the search paths are in place before the first scene is created.
const std::vector<std::string>& resourceSearchPaths() {
    static const std::vector<std::string> paths = {
        "assets",
        "assets/vexa",
        "assets/vexa/fonts",
        "assets/dialog",
        "assets/dialog/stars_sequence",
        "assets/dialog/sublevels",
        "assets/fonts",
        "assets/gameboard",
        "assets/gameboard/japan-for-tests",
        "assets/london/",
        "assets/london/cards",
        "assets/menu/",
        "assets/menu/main/",
        "assets/menu/main/wheel",
        "assets/menu/main/dots",
        "assets/roadmap",
        "assets/roadmap/roadmap_background_parts",
        "assets/roadmap/clouds_sequence_1",
        "assets/roadmap/clouds_sequence_2",
        "assets/roadmap/coins_sequence",
        "assets/roadmap/ship_sequence",
        "assets/sound",
        "assets/start_screen",
        "assets/start_screen/path",
        "assets/start_screen/path/path_plist",
    };
    return paths;
}

void test() {}

void createApplicationDelegate() {
    static AppDelegate* delegate = new AppDelegate();
    (void)delegate;
}

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    eng::ScriptEngineManager::destroyInstance();
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    // RGBA4444 takes two bytes a pixel: a 1024 by 1024 texture needs 2 MiB instead of the 4 MiB of
    // RGBA8888, at the price of 16 levels per channel.
    eng::Texture::setDefaultPixelFormat(eng::Texture::PixelFormat::RGBA4444);
    director.setDesignResolutionSize(960, 640, eng::ResolutionPolicy::FixedWidth);
    // The interval is in seconds, about 0.0167 for 60 frames; written as 1 / 60 it would be an
    // integer division and give 0.
    director.setAnimationInterval(1.0 / 60);

    // The platform made the session before launching finished; the cache follows it from now.
    vexa::facebook::Session::start();
    vexa::facebook::Facebook::getInstance()->start();

    eng::Files& files = eng::Files::instance();
    for (const std::string& path : resourceSearchPaths()) {
        files.addSearchPath(path);
    }

    director.runWithScene(SplashScreen::createScene());

    eng::log("%s", files.writablePath().c_str());
    test();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Music and effects are paused by separate calls, so applicationWillEnterForeground has to
    // resume both.
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}
