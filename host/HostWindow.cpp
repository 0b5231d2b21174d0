// The window's frame loop: events, one frame, the picture shown, then a wait for the next frame.
#include "HostWindow.h"

#include <SDL.h>

#include <cstdio>

#include "HostWatch.h"
#include "common/manager/core/RequestManager.h"
#include "engine/base/FrameScope.h"
#include "engine/render/GameWindow.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kBackgroundWaitMilliseconds = 100;

}  // namespace

// The touches belong to the frame they arrive in, so what they put off to the frame's end (the
// store's write) is done once, with the frame's own.
bool playOneFrame(eng::render::GameWindow& window, eng::Director& director) {
    eng::FrameScope frame;
    if (!window.handleEvents(window.isInBackground() ? kBackgroundWaitMilliseconds : 0))
        return false;
    const unsigned long framesBefore = director.getTotalFrames();
    director.mainLoop();
    if (director.getTotalFrames() != framesBefore && director.isAnimating())
        window.present();
    return true;
}

void playInTheWindow(eng::render::GameWindow& window, const std::string& backendUrl) {
    RequestManager::getInstance()->setBaseURL(backendUrl);
    eng::Director& director = eng::Director::instance();
    HostWatch watch;
    std::printf("host: playing in the window; Escape or closing it quits\n");
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!playOneFrame(window, director))
            break;
        // A display without vertical sync (or none at all) would let the loop spin.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        const double left = director.getAnimationInterval() - spent;
        if (left > 0.001)
            SDL_Delay(static_cast<Uint32>(left * 1000));
    }
    watch.report();
}
