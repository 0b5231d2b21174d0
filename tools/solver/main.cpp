// solver: proves and grades deals of the game, checks the solver against the published share
// of winnable deals, and writes or checks the packaged catalogue table.
//
//   solver [--budget N] [--threads N] [--grade] [PATTERN...]   (patterns from stdin if none)
//   solver --check [N] [--seed S] [--budget N] [--threads N]
//   solver --catalogue FILE [--seed S] [--budget N] [--threads N]
//   solver --verify FILE
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/Commands.h"
#include "solver/ParallelRunner.h"

namespace {

constexpr int kCheckDeals = 10000;
constexpr std::uint32_t kCheckSeed = 1;
// Enough for all but about one deal in two hundred; the rest are lost deals whose every
// position takes long to search.
constexpr long kCheckBudget = 50'000'000;

const char* const kUsage =
    "usage: solver [--budget N] [--threads N] [--grade] [PATTERN...]\n"
    "       solver --check [N] [--seed S] [--budget N] [--threads N]\n"
    "       solver --catalogue FILE [--seed S] [--budget N] [--threads N]\n"
    "       solver --verify FILE\n";

struct Invocation {
    std::string mode = "prove";
    std::string file;
    std::vector<std::string> patterns;
    solver::CommandOptions options;
};

long numberAfter(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size())
        throw std::invalid_argument(args[i] + " needs a number");
    const std::string& text = args[++i];
    std::size_t used = 0;
    long value = -1;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0)
        throw std::invalid_argument(args[i - 1] + " needs a number, not \"" + text + "\"");
    return value;
}

Invocation parse(const std::vector<std::string>& args) {
    Invocation call;
    call.options.threads = solver::hardwareThreads();
    call.options.count = kCheckDeals;
    call.options.seed = kCheckSeed;
    bool seedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--budget") {
            call.options.budget = numberAfter(args, i);
            call.options.budgetGiven = true;
        } else if (arg == "--threads") {
            call.options.threads = static_cast<int>(numberAfter(args, i));
        } else if (arg == "--seed") {
            call.options.seed = static_cast<std::uint32_t>(numberAfter(args, i));
            seedGiven = true;
        } else if (arg == "--grade") {
            call.options.grade = true;
        } else if (arg == "--check") {
            call.mode = "check";
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                call.options.count = static_cast<int>(numberAfter(args, i));
        } else if (arg == "--catalogue" || arg == "--verify") {
            call.mode = arg.substr(2);
            if (++i >= args.size())
                throw std::invalid_argument(arg + " needs a file");
            call.file = args[i];
        } else if (arg.rfind("--", 0) == 0) {
            throw std::invalid_argument("unknown option " + arg);
        } else {
            call.patterns.push_back(arg);
        }
    }
    if (call.mode == "catalogue" && !seedGiven)
        call.options.seed = 0;
    if (call.mode == "check" && !call.options.budgetGiven)
        call.options.budget = kCheckBudget;
    return call;
}

}  // namespace

int main(int argc, char** argv) {
    Invocation call;
    try {
        call = parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "solver: " << error.what() << '\n' << kUsage;
        return 64;
    }
    if (call.mode == "check")
        return solver::checkPublishedShare(std::cout, std::cerr, call.options);
    if (call.mode == "catalogue")
        return solver::writeCatalogueTable(call.file, std::cerr, call.options);
    if (call.mode == "verify")
        return solver::verifyCatalogueTable(call.file, std::cout, std::cerr);
    return solver::proveDeals(call.patterns, std::cin, std::cout, std::cerr, call.options);
}
