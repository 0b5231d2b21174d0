// Cost of the top bar's every-frame refresh alone: the clock, the move count and the balance,
// which a fresh wallet view reads and deciphers from the key-value store each time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "AppDelegate.h"
#include "common/manager/core/EncryptionManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "controller/Scenes/MenuLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"

namespace {

// A writable folder of its own and the generated assets on the game's search paths.
class Workspace {
  public:
    Workspace() {
        char folder[] = "/tmp/menubar-bench-XXXXXX";
        folder_ = ::mkdtemp(folder);
        eng::Files& files = eng::Files::instance();
        files.setWritablePath(folder_);
        files.setResourceRoot(std::string(GAME_ASSET_ROOT) + "/");
        files.setSearchPaths(resourceSearchPaths());
        eng::KeyValueStore::destroyInstance();
    }
    ~Workspace() {
        eng::KeyValueStore::destroyInstance();
        std::filesystem::remove_all(folder_);
    }

  private:
    std::string folder_;
};

void BM_MenuLayerUpdateTimer(benchmark::State& state) {
    Workspace workspace;
    eng::Clock::useVirtual(1767225600LL * 1000000);
    EncryptionManager::storeSecure("balance", "12345");
    eng::AutoreleasePool::Scope pool;
    ScoreManager* score = ScoreManager::create();
    score->startGame();
    MenuLayer* bar = MenuLayer::create(score);
    bar->retain();
    bar->initializeComponents();
    for (auto _ : state) {
        eng::AutoreleasePool::Scope frame;  // as the frame's end drains the wallet views
        eng::Clock::advance(1.0 / 60.0);
        bar->updateTimer(1.0f / 60.0f);
    }
    bar->release();
    eng::Clock::useReal();
}
BENCHMARK(BM_MenuLayerUpdateTimer)->Unit(benchmark::kMicrosecond);

}  // namespace
