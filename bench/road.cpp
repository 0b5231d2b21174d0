// Every frame of the host's road timed on the real clock, by screen: from the launch through the
// login, the road map, one deal and back to the map, then the long session's trips from the map
// a few times over. The road runs on the host's virtual clock, moved on by one frame interval a
// step as the host does, so its animations and waits play as in the host; what is measured is
// the main thread's real time in each step.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "AppDelegate.h"
#include "HostBackend.h"
#include "HostOptions.h"
#include "HostRoad.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/base/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "road/FrameRecorder.h"
#include "road/FrameReport.h"
#include "road/Trips.h"

namespace {

constexpr int kTripRounds = 3;
constexpr double kSettleSeconds = 3;
constexpr std::size_t kSlowestShown = 20;

// While it lives, standard output (the host's account of the road) goes nowhere.
class QuietStandardOutput {
  public:
    QuietStandardOutput() : saved_(::dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::close(nowhere);
    }
    ~QuietStandardOutput() {
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    QuietStandardOutput(const QuietStandardOutput&) = delete;
    QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;

  private:
    int saved_;
};

bool takeTheTrips(FrameRecorder& recorder, eng::HeadlessLoop& loop) {
    for (int round = 0; round < kTripRounds; ++round) {
        for (const Trip& trip : mapTrips()) {
            recorder.setStage("trip: " + trip.name);
            if (!trip.run(loop))
                return false;
            loop.runFor(kSettleSeconds);
        }
    }
    return true;
}

// The host's launch and road, then the trips, every frame recorded.
bool travel(FrameRecorder& recorder, const std::string& data) {
    QuietStandardOutput quiet;
    eng::Clock::useVirtual(eng::Clock::wallMicroseconds(),
                           eng::Clock::utcOffsetSeconds(std::time(nullptr)));
    eng::Files::instance().setResourceRoot(GAME_ASSET_ROOT);
    eng::Files::instance().setWritablePath(data);
    HostBackend backend;
    if (!backend.start())
        return false;
    eng::Director::instance().setFrameSize(eng::Size(1920, 1080));
    createApplicationDelegate();
    eng::HeadlessLoop loop;
    loop.setObserver(&recorder);
    recorder.setStage("launch");
    recorder.recordOutsideTheLoop([] { eng::Application::getInstance()->run(); });
    recorder.setStage("road");
    const bool done =
        travelTheRoad(HostOptions(), backend.baseUrl(), loop) && takeTheTrips(recorder, loop);
    eng::Director::instance().reset();
    eng::HttpClient::destroyInstance();
    eng::TextureCache::destroyInstance();
    return done;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    char folder[] = "/tmp/road-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return 1;
    FrameRecorder recorder;
    const bool travelled = travel(recorder, std::string(folder) + "/");
    std::filesystem::remove_all(folder);
    if (!travelled) {
        std::fprintf(stderr, "bench_road: the road or a trip stopped\n");
        return 1;
    }
    registerFrameBenchmarks(recorder.frames());
    benchmark::RunSpecifiedBenchmarks();
    printFigureTable(recorder.frames(), stdout);
    std::printf("decoded pixels kept behind the textures: at most %.1f MB (limit %.1f MB)\n",
                static_cast<double>(recorder.keptPixelPeak()) / (1 << 20),
                static_cast<double>(recorder.keptPixelLimit()) / (1 << 20));
    printSlowestFrames(recorder.frames(), kSlowestShown, stdout);
    benchmark::Shutdown();
    return 0;
}
