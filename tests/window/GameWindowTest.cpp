// The real window under a virtual X display (the suite runs under xvfb-run): SDL mouse events
// pushed at it press the login screen's Play and the road map comes; the frame read back from
// the window is the frame the offscreen renderer draws from the same draw list.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "MouseButtons.h"
#include "autoplay/WindowTouches.h"
#include "controller/Scenes/LoadingLayer.h"
#include "controller/Scenes/LoginLayer.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/render/GameWindow.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/LoginReply.h"
#include "support/MainThreadPump.h"
#include "support/RoadMapTest.h"
#include "vexa/utils/JsonUtils.h"
#include "view/QNButton.h"

namespace {

using testing_support::Reply;

const double kPatience = 20;  // real seconds for the backend's replies and decoded pictures
const int kFramesForTheLoading = 300;
// Half the frame's size: the frame is letterboxed into it at half scale.
const int kWindowWidth = 960;
const int kWindowHeight = 640;

eng::Director& director() {
    return eng::Director::instance();
}

class GameWindowTest : public testing_support::RoadMapTest {
  protected:
    void SetUp() override {
        RoadMapTest::SetUp();
        std::string error;
        window = eng::render::GameWindow::open(
            {"Voyage Patience", kWindowWidth, kWindowHeight, false, true}, error);
        ASSERT_NE(window, nullptr) << error;
        startBackend();
        backend.on("GET", "/shuffles_per_complexity", Reply::json(200, R"({"status":"FAIL"})"));
        backend.on("POST", "/app_user_login",
                   Reply::json(200, vexa::utils::JsonUtils::toJsonString(
                                        testing_support::goodLoginReply())));
        for (const char* path : {"/save_game_log", "/save_user_balance_info", "/save_gift_log"})
            backend.on("POST", path, Reply::json(200, R"({"status":"OK"})"));
    }
    void TearDown() override {
        director().setDrawHandler(nullptr);
        window.reset();
        RoadMapTest::TearDown();
        SDL_Quit();
    }

    LoginLayer* openLogin() {
        eng::Scene* scene = eng::Scene::create();
        LoginLayer* login = LoginLayer::create();
        scene->addChild(login);
        director().replaceScene(scene);
        step();
        return login;
    }

    // The window point the window shows the frame point at.
    eng::Vec2 inWindow(const eng::Vec2& framePoint) const {
        return window->renderer().getLetterbox().toTarget(framePoint);
    }
    void push(Uint32 type, const eng::Vec2& at) {
        testing_support::pushMouseButton(window->getSdlWindow(), type, at);
    }
    // One frame as the host's window loop runs it: events, the frame, the picture shown.
    void frame() {
        ASSERT_TRUE(window->handleEvents());
        step();
        window->present();
    }

    std::unique_ptr<eng::render::GameWindow> window;
};

TEST_F(GameWindowTest, AClickOnTheLoginScreensPlayReachesTheRoadMap) {
    director().setDrawHandler(
        [this](const std::vector<eng::Node*>& list) { window->drawFrame(list); });
    LoginLayer* login = openLogin();
    frame();
    const eng::Vec2 play = inWindow(autoplay::windowPointOf(*login->getPlayButton()));
    push(SDL_MOUSEBUTTONDOWN, play);
    frame();
    push(SDL_MOUSEBUTTONUP, play);
    frame();
    EXPECT_FALSE(login->getPlayButton()->isEnabled()) << "the login started";

    ASSERT_TRUE(testing_support::pumpMainThreadUntil([] { return director().getSceneCount() == 2; },
                                                     kPatience));
    frame();
    const LoadingLayer* loading = shown<LoadingLayer>();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(testing_support::pumpMainThreadUntil(
        [loading] { return loading->isEverythingLoaded(); }, kPatience));
    for (int i = 0; i < kFramesForTheLoading && shown<RoadMapLayer>() == nullptr; ++i)
        frame();
    EXPECT_NE(shown<RoadMapLayer>(), nullptr);
}

TEST_F(GameWindowTest, TheFrameReadBackFromTheWindowIsTheOffscreenFrame) {
    openLogin();
    step(30);
    const std::vector<eng::Node*>& drawList = director().getLastDrawList();
    window->drawFrame(drawList);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> shown = window->readPixels(width, height);
    window->present();
    ASSERT_EQ(width, kWindowWidth);
    ASSERT_EQ(height, kWindowHeight);
    ASSERT_FALSE(shown.empty()) << SDL_GetError();

    std::string error;
    auto offscreen = eng::render::OffscreenRenderer::create(width, height, error);
    ASSERT_NE(offscreen, nullptr) << error;
    offscreen->drawFrame(drawList);
    const std::vector<std::uint8_t> drawn = offscreen->pixels();
    int differing = 0;
    for (std::size_t i = 0; i < shown.size(); i += 4) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            if (std::abs(shown[i + channel] - drawn[i + channel]) > 2) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "of " << width * height << " pixels";
}

}  // namespace
