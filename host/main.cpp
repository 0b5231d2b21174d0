// Host program: launches the game headless on a virtual clock and reports its frames.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "AppDelegate.h"
#include "engine/base/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

int framesFromArguments(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--frames")
            return std::atoi(argv[i + 1]);
    }
    return 120;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = framesFromArguments(argc, argv);
    eng::Clock::useVirtual(eng::Clock::wallMicroseconds(),
                           eng::Clock::utcOffsetSeconds(std::time(nullptr)));
    eng::Files::instance().setResourceRoot(GAME_ASSET_ROOT);

    createApplicationDelegate();
    eng::Application::getInstance()->run();
    eng::Director& director = eng::Director::instance();
    director.runWithScene(eng::Scene::create());

    eng::HeadlessLoop loop;
    loop.steps(frames);
    std::printf("host: ran %lu frames (%.2f s of virtual time), %zu node(s) drawn in the last\n",
                director.getTotalFrames(), frames * director.getAnimationInterval(),
                director.getLastDrawList().size());
    return 0;
}
