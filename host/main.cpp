// Host program: launches the game headless on a virtual clock, against a backend of its own on
// loopback, and takes the road from the splash screen through the login and the road map to one
// deal of a city and back, through touches at window coordinates, printing what it sees; or
// follows a script of touches and waits instead; or opens a window on the real clock for a
// person to play in. Any of them can picture each screen it shows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "HostBackend.h"
#include "HostOptions.h"
#include "HostRoad.h"
#include "HostScreenshots.h"
#include "HostWindow.h"
#include "autoplay/TouchScript.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/app/LoadingPace.h"
#include "engine/base/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/GameWindow.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

// A fresh writable folder for one run, removed when the run ends.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "voyage-patience-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::optional<std::vector<autoplay::ScriptStep>> readScriptFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "host: cannot read the script %s\n", path.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<std::vector<autoplay::ScriptStep>> steps = autoplay::readScript(file, error);
    if (!steps)
        std::fprintf(stderr, "host: %s: %s\n", path.c_str(), error.c_str());
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    // Line by line, so the game's lines and the engine's log keep their order in a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::optional<HostOptions> options = parseHostOptions(argc, argv);
    if (!options)
        return 2;
    std::optional<std::vector<autoplay::ScriptStep>> script;
    if (!options->scriptFile.empty()) {
        script = readScriptFile(options->scriptFile);
        if (!script)
            return 2;
    }

    TemporaryFolder scratch;
    const std::string data = options->dataFolder.empty() ? scratch.path() : options->dataFolder;
    if (data.empty()) {
        std::fprintf(stderr, "host: cannot make a temporary folder\n");
        return 1;
    }
    if (!options->window) {
        const std::int64_t start =
            options->startTime ? *options->startTime * 1000000 : eng::Clock::wallMicroseconds();
        eng::Clock::useVirtual(start, eng::Clock::utcOffsetSeconds(start / 1000000));
    }
    eng::Files::instance().setResourceRoot(GAME_ASSET_ROOT);
    eng::Files::instance().setWritablePath(data);

    HostBackend backend;
    if (!backend.start()) {
        std::fprintf(stderr, "host: cannot listen on loopback\n");
        return 1;
    }

    eng::Director& director = eng::Director::instance();
    std::string error;
    std::unique_ptr<eng::render::GameWindow> window;
    if (options->window) {
        window = eng::render::GameWindow::open({"Voyage Patience"}, error);
        if (window == nullptr) {
            std::fprintf(stderr, "host: %s\n", error.c_str());
            return 1;
        }
    }
    director.setFrameSize(window != nullptr ? window->getSize() : eng::Size(1920, 1080));
    std::unique_ptr<HostScreenshots> screenshots;
    if (!options->screenshotFolder.empty()) {
        screenshots =
            HostScreenshots::create(options->screenshotFolder, director.getFrameSize(), error);
        if (screenshots == nullptr) {
            std::fprintf(stderr, "host: %s\n", error.c_str());
            return 1;
        }
    }
    createApplicationDelegate();
    eng::Application::getInstance()->run();
    if (window != nullptr || screenshots != nullptr) {
        director.setDrawHandler([&window, &screenshots](const std::vector<eng::Node*>& drawList) {
            if (window != nullptr)
                window->drawFrame(drawList);
            if (screenshots != nullptr)
                screenshots->onFrame(drawList);
        });
    }

    bool finished = true;
    if (window != nullptr) {
        playInTheWindow(*window, backend.baseUrl());
    } else {
        eng::HeadlessLoop loop;
        eng::LoadingPace pace;  // waits in frames give the loading thread its time
        loop.setObserver(&pace);
        finished = script ? followTheScript(*options, *script, backend.baseUrl(), loop)
                          : travelTheRoad(*options, backend.baseUrl(), loop);
        std::printf("host: %.1f s of virtual time\n", eng::Clock::monotonicSeconds());
    }
    if (screenshots != nullptr)
        screenshots->finish();
    director.reset();
    screenshots.reset();
    window.reset();
    // Their threads stop before the statics they post to and log through are destroyed.
    eng::HttpClient::destroyInstance();
    eng::TextureCache::destroyInstance();
    return finished ? 0 : 1;
}
