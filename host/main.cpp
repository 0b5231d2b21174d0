// Host program: launches the game headless on a virtual clock, against a backend of its own on
// loopback, and takes the road from the splash screen through the login and the road map to one
// deal of a city and back, through touches at window coordinates, printing what it sees; or
// follows a script of touches and waits instead.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "HostBackend.h"
#include "HostOptions.h"
#include "HostRoad.h"
#include "autoplay/TouchScript.h"
#include "engine/base/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/TextureCache.h"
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
    const std::int64_t start =
        options->startTime ? *options->startTime * 1000000 : eng::Clock::wallMicroseconds();
    eng::Clock::useVirtual(start, eng::Clock::utcOffsetSeconds(start / 1000000));
    eng::Files::instance().setResourceRoot(GAME_ASSET_ROOT);
    eng::Files::instance().setWritablePath(data);

    HostBackend backend;
    if (!backend.start()) {
        std::fprintf(stderr, "host: cannot listen on loopback\n");
        return 1;
    }

    eng::Director& director = eng::Director::instance();
    director.setFrameSize(eng::Size(1920, 1080));
    createApplicationDelegate();
    eng::Application::getInstance()->run();

    eng::HeadlessLoop loop;
    const bool finished = script ? followTheScript(*options, *script, backend.baseUrl(), loop)
                                 : travelTheRoad(*options, backend.baseUrl(), loop);
    std::printf("host: %.1f s of virtual time\n", eng::Clock::monotonicSeconds());
    director.reset();
    // Their threads stop before the statics they post to and log through are destroyed.
    eng::HttpClient::destroyInstance();
    eng::TextureCache::destroyInstance();
    return finished ? 0 : 1;
}
