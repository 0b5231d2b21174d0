// The share of seeded random deals won, against the published figure for the same rules.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>

#include "solver/Commands.h"
#include "solver/ParallelRunner.h"
#include "solver/Proof.h"
#include "solver/RandomDeals.h"

namespace solver {
namespace {

// Blake and Gent, thoughtful solitaire, draw three, unlimited redeals.
constexpr double kPublishedShare = 0.81945;
constexpr double kPublishedMargin = 0.00084;
// A share of the deals, not a count: for 1000 deals, 5 may stay undecided.
constexpr double kMostUndecided = 0.005;

struct Tally {
    int won = 0;
    int lost = 0;
    int undecided = 0;
    long nodes = 0;
    double milliseconds = 0;
};

// Sums the first `done` proofs, which must not exceed the size of the vector. The milliseconds are
// added up per deal, so with several threads they can exceed the time that passed.
Tally tally(const std::vector<Proof>& proofs, int done) {
    Tally total;
    for (int i = 0; i < done; ++i) {
        const Proof& proof = proofs[i];
        total.won += proof.outcome == Outcome::Won ? 1 : 0;
        total.lost += proof.outcome == Outcome::Lost ? 1 : 0;
        total.undecided += proof.outcome == Outcome::Undecided ? 1 : 0;
        total.nodes += proof.nodes;
        total.milliseconds += proof.milliseconds;
    }
    return total;
}

// Takes its values by copy, since it sorts them, and returns an actual sample without
// interpolating. The index is rounded down: for 1000 values, 0.99 * 999 = 989.01 gives index 989.
// The values must not be empty, because size() - 1 is unsigned.
double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

}  // namespace

int checkPublishedShare(std::ostream& out, std::ostream& errors, const CommandOptions& options) {
    const std::vector<std::string> patterns = randomPatterns(options.seed, options.count);
    std::vector<Proof> proofs(patterns.size());
    // One slot per deal, like the proofs, so that workers on different deals never write to the
    // same element.
    std::vector<std::string> faults(patterns.size());
    const auto start = std::chrono::steady_clock::now();
    runInParallel(
        options.count, options.threads, options.budget,
        [&](int index, Solver& solver) {
            try {
                proofs[index] = prove(patterns[index], solver);
            } catch (const ProofError& error) {
                faults[index] = error.what();
            }
        },
        [&](int done) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            errors << "\rsolved " << done << " of " << options.count << " in " << std::fixed
                   << std::setprecision(0) << seconds << " s" << (done == options.count ? "\n" : "")
                   << std::flush;
        });
    // Any fault ends the check before the statistics, with status 2 to tell it from the 1 of a
    // missed target. The first in deal order is the one reported.
    for (const std::string& fault : faults) {
        if (!fault.empty()) {
            errors << "solver: " << fault << '\n';
            return 2;
        }
    }
    const Tally total = tally(proofs, options.count);
    const double n = options.count;
    // Undecided deals count in n but not as won, so they pull the share down. This is why their
    // number has a limit of its own below.
    const double share = total.won / n;
    // Sampling error at 95% (1.96 standard errors of a proportion) plus the published figure's own
    // margin. For 1000 deals this is about 0.0238 + 0.0008 = 0.0247, so shares from about 79.5% to
    // 84.4% pass.
    const double margin =
        1.96 * std::sqrt(kPublishedShare * (1 - kPublishedShare) / n) + kPublishedMargin;
    std::vector<double> times;
    for (const Proof& proof : proofs) {
        times.push_back(proof.milliseconds);
    }
    const bool inInterval = std::abs(share - kPublishedShare) <= margin;
    const bool fewUndecided = total.undecided <= kMostUndecided * n;
    out << std::fixed << std::setprecision(3) << options.count << " deals from seed "
        << options.seed << ": " << total.won << " won, " << total.lost << " lost, "
        << total.undecided << " undecided (budget " << options.budget << " positions)\n"
        << "won " << 100 * share << "%; published " << 100 * kPublishedShare << "%, 95% interval "
        << 100 * (kPublishedShare - margin) << "% to " << 100 * (kPublishedShare + margin)
        << "%: " << (inInterval ? "inside" : "OUTSIDE") << "\n"
        << "undecided " << 100 * total.undecided / n << "% (at most " << 100 * kMostUndecided
        << "%): " << (fewUndecided ? "ok" : "TOO MANY") << "\n"
        << std::setprecision(2) << "per deal: median " << percentile(times, 0.5) << " ms, p99 "
        << percentile(times, 0.99) << " ms; " << std::setprecision(0)
        << total.nodes / (total.milliseconds / 1000) << " nodes a second on one thread\n";
    return inInterval && fewUndecided ? 0 : 1;
}

}  // namespace solver
