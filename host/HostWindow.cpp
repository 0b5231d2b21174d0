// The window's frame loop: events, one frame, the picture shown, then a wait for the next frame.
#include "HostWindow.h"

#include <SDL.h>

#include <cstdio>

#include "HostWatch.h"
#include "common/manager/core/RequestManager.h"
#include "engine/render/GameWindow.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kBackgroundWaitMilliseconds = 100;

}  // namespace

void playInTheWindow(eng::render::GameWindow& window, const std::string& backendUrl) {
    RequestManager::getInstance()->setBaseURL(backendUrl);
    eng::Director& director = eng::Director::instance();
    HostWatch watch;
    std::printf("host: playing in the window; Escape or closing it quits\n");
    while (window.handleEvents(window.isInBackground() ? kBackgroundWaitMilliseconds : 0)) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const unsigned long framesBefore = director.getTotalFrames();
        director.mainLoop();
        if (director.getTotalFrames() != framesBefore && director.isAnimating())
            window.present();
        // A display without vertical sync (or none at all) would let the loop spin.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        const double left = director.getAnimationInterval() - spent;
        if (left > 0.001)
            SDL_Delay(static_cast<Uint32>(left * 1000));
    }
    watch.report();
}
