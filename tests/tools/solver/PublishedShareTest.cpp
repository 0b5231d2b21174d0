// A sample of the check against the published share of winnable deals (the whole check of
// 10,000 deals is `solver --check`): seeded random deals, every won one's moves replayed on the
// rules model up to 52 cards on the foundations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solver/ParallelRunner.h"
#include "solver/Proof.h"
#include "solver/RandomDeals.h"
#include "solver/StageReplay.h"

namespace {

constexpr int kDeals = 160;
constexpr std::uint32_t kSeed = 1;  // the seed of `solver --check`
constexpr double kPublishedShare = 0.81945;
constexpr int kThreads = 4;

TEST(PublishedShare, ASampleOfSeededDealsIsWonAsOftenAsPublished) {
    const std::vector<std::string> patterns = solver::randomPatterns(kSeed, kDeals);
    std::vector<solver::Proof> proofs(patterns.size());
    std::vector<std::string> faults(patterns.size());
    // prove() replays every won answer and throws when it does not end with 52 cards up.
    solver::runInParallel(kDeals, kThreads, solver::Solver::kDefaultBudget,
                          [&](int i, solver::Solver& solver) {
                              try {
                                  proofs[i] = solver::prove(patterns[i], solver);
                              } catch (const solver::ProofError& error) {
                                  faults[i] = error.what();
                              }
                          },
                          {});
    for (const std::string& fault : faults)
        EXPECT_EQ(fault, "");
    int won = 0;
    int undecided = 0;
    for (std::size_t i = 0; i < proofs.size(); ++i) {
        if (proofs[i].outcome == solver::Outcome::Won) {
            ++won;
            EXPECT_EQ(solver::replay(patterns[i], proofs[i].steps), 52) << patterns[i];
        }
        undecided += proofs[i].outcome == solver::Outcome::Undecided ? 1 : 0;
    }
    // The true share of the sample lies between the won share and the won-or-undecided share;
    // that range must meet the published figure's 95% interval for a sample of this size.
    const double margin = 1.96 * std::sqrt(kPublishedShare * (1 - kPublishedShare) / kDeals);
    EXPECT_LE(static_cast<double>(won) / kDeals, kPublishedShare + margin);
    EXPECT_GE(static_cast<double>(won + undecided) / kDeals, kPublishedShare - margin);
    EXPECT_LE(undecided, kDeals / 20) << "undecided";
}

}  // namespace
