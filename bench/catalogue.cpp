// Cost of the deal catalogue's heavy paths: parsing a 1 MB download reply, replacing a
// 5,000-deal catalogue in the database, and choosing one deal from it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/utils/CommonUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "model/Shuffle.h"
#include "vexa/utils/JsonUtils.h"

namespace {

// Times three stages in the life of a deal catalogue: reading it from text, storing it, and
// picking a deal from it. All three take their data from catalogue(), the parser by way of
// replyText(). The two database benchmarks construct a Workspace before they first ask for a
// manager, and wrap their manager calls in autorelease scopes so that temporary objects do not
// pile up from one pass to the next.
const char kPattern[] =
    "7H2C3C4C5C6C7C8C9CTCJCQCKCADAC2D3D4D5D6D7D8D9DTDJDQDKDAS2S3S4S5S6S7S8S9STSJSQSKSAH2H3H"
    "4H5H6H8HKH9HTHJHQH";

// The "shuffles" array of a reply with `deals` deals spread over complexities 1 to 7.
eng::VariantList catalogue(int deals) {
    eng::VariantList groups;
    for (int complexity = 1; complexity <= 7; ++complexity) {
        eng::VariantList patterns;
        // Starting at the complexity and stepping by 7 puts each id from 1 to `deals` in exactly
        // one group. For 5000 deals, complexity 1 gets 1, 8, ... 4999 and complexity 7 gets 7, 14,
        // ... 4998.
        for (int id = complexity; id <= deals; id += 7) {
            patterns.push_back(eng::VariantMap{{"id", id}, {"pattern", kPattern}});
        }
        groups.push_back(eng::VariantMap{{"complexity", complexity}, {"patterns", patterns}});
    }
    return groups;
}

std::string replyText(int deals) {
    return vexa::utils::JsonUtils::toJsonString(
        eng::VariantMap{{"status", "OK"}, {"shuffles", catalogue(deals)}});
}

// A writable folder of its own holding a copy of the packaged database.
class Workspace {
  public:
    Workspace() {
        // A local array rather than a pointer to a literal, because mkdtemp writes the final name
        // over the X characters.
        char folder[] = "/tmp/catalogue-bench-XXXXXX";
        folder_ = ::mkdtemp(folder);
        eng::Files::instance().setWritablePath(folder_);
        eng::Files::instance().setResourceRoot(std::string(GAME_ASSET_ROOT) + "/assets/");
        // Instances left by an earlier benchmark are dropped once the new paths are in place.
        eng::KeyValueStore::destroyInstance();
        DatabaseManager::destroyInstance();
    }
    ~Workspace() {
        // The instances go first, so the folder is not deleted while they still exist.
        DatabaseManager::destroyInstance();
        eng::KeyValueStore::destroyInstance();
        std::filesystem::remove_all(folder_);
    }

  private:
    std::string folder_;
};

void BM_ParseOneMegabyteReply(benchmark::State& state) {
    // The patterns alone come to 9000 times 104 characters, 936,000 bytes; ids and punctuation add
    // the rest. The text is built before the loop, so only parsing is timed.
    const std::string text = replyText(9000);
    for (auto _ : state) {
        eng::VariantMap reply;
        benchmark::DoNotOptimize(vexa::utils::JsonUtils::parse(text, reply));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["reply_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseOneMegabyteReply)->Unit(benchmark::kMillisecond);

void BM_ReplaceCatalogueOf5000Deals(benchmark::State& state) {
    Workspace workspace;
    const eng::VariantList groups = catalogue(5000);
    for (auto _ : state) {
        eng::AutoreleasePool::Scope pool;
        bool replaced = false;
        ShuffleManager::getInstance()->updateWithShuffles(groups, [&](bool ok) { replaced = ok; });
        // The flag starts false on each pass, so a callback that has not run by the time the call
        // returns counts as a failure too.
        if (!replaced) {
            state.SkipWithError("replacement failed");
        }
    }
}
BENCHMARK(BM_ReplaceCatalogueOf5000Deals)->Unit(benchmark::kMillisecond);

void BM_FetchByEstimatedComplexity(benchmark::State& state) {
    Workspace workspace;
    {
        // The filling is untimed, and its scope closes before the loop so that its temporary
        // objects are gone by then.
        eng::AutoreleasePool::Scope pool;
        ShuffleManager::getInstance()->updateWithShuffles(catalogue(5000), nullptr);
    }
    for (auto _ : state) {
        // Closes within the pass, so draining what the fetch autoreleased is part of the measured
        // time.
        eng::AutoreleasePool::Scope pool;
        benchmark::DoNotOptimize(
            ShuffleManager::getInstance()->fetchShuffleByEstimatedComplexity(60));
    }
}
BENCHMARK(BM_FetchByEstimatedComplexity)->Unit(benchmark::kMicrosecond);

}  // namespace
