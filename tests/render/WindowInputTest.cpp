// The window's events as the game sees them, without a display: the mouse as one finger at the
// frame point the drawing shows under it (also in a resized window), the bars around the frame,
// quitting, and the background and foreground handlers around minimising.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/WindowInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using eng::Vec2;
using eng::render::WindowInput;

class RecordingApplication : public eng::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event key(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    return event;
}

// The frame is 1920 x 1280 pixels over the 960 x 640 design; touches are recorded in design
// units (scene coordinates).
class WindowInputTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Director& director = eng::Director::instance();
        director.setFrameSize(eng::Size(1920, 1280));
        director.setDesignResolutionSize(960, 640, eng::ResolutionPolicy::FixedWidth);
        eng::Scene* scene = runScene();
        auto* listener = eng::TouchOneByOneListener::create();
        listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
            record("began", touch);
            return true;
        };
        listener->onTouchMoved = [this](eng::Touch* touch, eng::Event*) { record("moved", touch); };
        listener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) { record("ended", touch); };
        listener->onTouchCancelled = [this](eng::Touch* touch, eng::Event*) {
            record("cancelled", touch);
        };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    }
    void record(const char* what, eng::Touch* touch) {
        const Vec2 at = touch->getLocation();
        touches.push_back(std::string(what) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                          std::to_string(static_cast<int>(at.y)));
    }
    WindowInput::Outcome send(const SDL_Event& event) { return input.handle(event, window); }

    eng::Size window{1920, 1280};
    WindowInput input;
    RecordingApplication application;
    std::vector<std::string> touches;
};

TEST_F(WindowInputTest, TheLeftButtonIsOneFingerAtTheFramePointUnderThePointer) {
    send(button(SDL_MOUSEBUTTONDOWN, 200, 1080));
    send(motion(400, 1080));
    send(button(SDL_MOUSEBUTTONUP, 600, 880));
    send(motion(800, 800));  // no finger down
    EXPECT_EQ(touches,
              (std::vector<std::string>{"began 100,100", "moved 200,100", "ended 300,200"}));
    send(button(SDL_MOUSEBUTTONDOWN, 200, 1080, SDL_BUTTON_RIGHT));
    EXPECT_EQ(touches.size(), 3u) << "the other buttons touch nothing";
}

// A window made wider than the frame's proportions shows bars left and right; a click lands
// where the drawing shows it, and a click on a bar touches nothing.
TEST_F(WindowInputTest, AResizedWindowKeepsClicksOnWhatIsDrawnUnderThem) {
    window = eng::Size(1200, 400);  // the frame at 400 / 1280 of its size, 287.5 pixels of bar
    send(button(SDL_MOUSEBUTTONDOWN, 100, 200));  // on the left bar
    EXPECT_TRUE(touches.empty());
    send(button(SDL_MOUSEBUTTONDOWN, 600, 200));  // the centre of the window
    send(button(SDL_MOUSEBUTTONUP, 600, 200));
    EXPECT_EQ(touches, (std::vector<std::string>{"began 480,320", "ended 480,320"}));
}

TEST_F(WindowInputTest, MinimisingRunsTheBackgroundHandlerAndRestoringTheForegroundOnce) {
    send(button(SDL_MOUSEBUTTONDOWN, 200, 1080));
    send(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    send(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(input.isInBackground());
    EXPECT_EQ(touches, (std::vector<std::string>{"began 100,100", "cancelled 100,100"}));
    send(button(SDL_MOUSEBUTTONDOWN, 200, 1080));
    EXPECT_EQ(touches.size(), 2u) << "no touches while in the background";
    send(windowEvent(SDL_WINDOWEVENT_RESTORED));
    send(windowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_EQ(application.calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_FALSE(input.isInBackground());
}

TEST_F(WindowInputTest, ClosingQuittingAndEscapeAskToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(send(quit), WindowInput::Outcome::Quit);
    EXPECT_EQ(send(windowEvent(SDL_WINDOWEVENT_CLOSE)), WindowInput::Outcome::Quit);
    EXPECT_EQ(send(key(SDLK_ESCAPE)), WindowInput::Outcome::Quit);
    EXPECT_EQ(send(key(SDLK_SPACE)), WindowInput::Outcome::Continue);
    EXPECT_EQ(send(windowEvent(SDL_WINDOWEVENT_RESIZED)), WindowInput::Outcome::Continue);
}

}  // namespace
