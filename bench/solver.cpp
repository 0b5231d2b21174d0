// The deal solver's speed on one thread: seeded random deals (the first of `solver --check`),
// each decided in full, with the milliseconds a deal (median and 99th percentile) and the
// positions searched a second as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "solver/DealPattern.h"
#include "solver/RandomDeals.h"
#include "solver/Solver.h"

namespace {

constexpr std::uint32_t kCheckSeed = 1;

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void BM_SolveSeededDeals(benchmark::State& state) {
    std::vector<solver::Deal> deals;
    for (const std::string& pattern :
         solver::randomPatterns(kCheckSeed, static_cast<int>(state.range(0))))
        deals.push_back(solver::parseDeal(pattern));
    // One solver serves the whole run; it and the parsed deals are made before the timed loop.
    solver::Solver solver;
    std::vector<double> milliseconds;
    long nodes = 0;
    int won = 0;
    for (auto _ : state) {
        for (const solver::Deal& deal : deals) {
            const auto start = std::chrono::steady_clock::now();
            const solver::Solution solution = solver.solve(deal);
            // The clock is read again before the push, so growing the list is not counted in the
            // deal's time.
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            nodes += solution.nodes;
            won += solution.outcome == solver::Outcome::Won ? 1 : 0;
        }
    }
    double total = 0;
    for (double ms : milliseconds)
        total += ms;
    state.counters["median_ms"] = percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = percentile(milliseconds, 0.99);
    state.counters["mean_ms"] = total / static_cast<double>(milliseconds.size());
    // The total is in milliseconds and covers the solve calls alone, hence the division by 1000.
    state.counters["nodes_per_s"] = static_cast<double>(nodes) / (total / 1000);
    state.counters["won_share"] =
        static_cast<double>(won) / static_cast<double>(milliseconds.size());
}
// One iteration over 400 deals fixes the sample at 400 times.
BENCHMARK(BM_SolveSeededDeals)->Arg(400)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
