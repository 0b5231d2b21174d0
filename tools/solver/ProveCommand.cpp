// Deals from the arguments or standard input, proved on several threads, printed in order.
#include <algorithm>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>

#include "solver/Commands.h"
#include "solver/DealPattern.h"
#include "solver/Grader.h"
#include "solver/ParallelRunner.h"
#include "solver/Proof.h"

namespace solver {
namespace {

// Reads the patterns into a list of lines, has worker threads fill in each line's result, and
// prints only once all are finished, which keeps the output in input order. A worker changes only
// the line at its own index, so the list needs no lock but must not grow or shrink during the run.
// Refusals are stored in the line and reported at the end along with the exit status.
constexpr int kGradingPlays = 100;
constexpr std::uint32_t kGradingSeed = 1;

struct Line {
    std::string text;
    int number = 0;
    std::optional<Proof> proof;
    std::optional<Grade> grade;
    std::string refusal;
    bool fault = false;  // a won answer that did not replay: the solver's fault
};

// Patterns given as arguments win: the input is then not read at all.
std::vector<Line> readLines(const std::vector<std::string>& patterns, std::istream& input) {
    std::vector<Line> lines;
    if (!patterns.empty()) {
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            Line line;
            line.text = patterns[i];
            line.number = static_cast<int>(i) + 1;
            lines.push_back(line);
        }
        return lines;
    }
    std::string text;
    for (int number = 1; std::getline(input, text); ++number) {
        std::istringstream words(text);
        Line line;
        line.number = number;
        if (words >> line.text)
            lines.push_back(line);
    }
    return lines;
}

// Turns both kinds of error into a stored refusal, so that neither leaves the worker thread.
// `proof` stays empty when prove throws, which is how proveDeals tells a refused line.
void proveLine(Line& line, Solver& solver, const CommandOptions& options) {
    try {
        line.proof = prove(line.text, solver);
        if (options.grade && line.proof->outcome == Outcome::Won)
            line.grade = gradeDeal(line.text, kGradingPlays, kGradingSeed);
    } catch (const PatternError& error) {
        line.refusal = error.what();
    } catch (const ProofError& error) {
        line.refusal = error.what();
        line.fault = true;
    }
}

void print(const Line& line, std::ostream& out, bool grading) {
    const Proof& proof = *line.proof;
    // The dash keeps the number of fields the same when there are no moves.
    const std::string moves = proof.steps.empty() ? "-" : textOf(proof.steps);
    out << line.text << ' ' << nameOf(proof.outcome) << ' ' << moves << ' ' << proof.nodes << ' '
        << std::fixed << std::setprecision(2) << proof.milliseconds;
    if (grading && line.grade) {
        out << ' ' << line.grade->wins << '/' << line.grade->plays << ' '
            << complexityOf(*line.grade);
    } else if (grading) {
        // Two dashes, one for the wins and one for the complexity.
        out << " - -";
    }
    out << '\n';
}

}  // namespace

int proveDeals(const std::vector<std::string>& patterns, std::istream& input, std::ostream& out,
               std::ostream& errors, const CommandOptions& options) {
    std::vector<Line> lines = readLines(patterns, input);
    const int count = static_cast<int>(lines.size());
    const char* source = patterns.empty() ? "line " : "argument ";
    runInParallel(
        count, options.threads, options.budget,
        [&](int index, Solver& solver) { proveLine(lines[index], solver, options); },
        [&](int done) {
            if (count > 1)
                errors << "\rproved " << done << " of " << count << (done == count ? "\n" : "")
                       << std::flush;
        });
    int status = 0;
    for (const Line& line : lines) {
        if (line.proof) {
            print(line, out, options.grade);
        } else {
            errors << "solver: " << source << line.number << ": " << line.refusal << '\n';
            // A fault gives 2 and a refused pattern 1; the maximum keeps a later refusal from
            // lowering a 2. Lost and undecided deals leave the status alone.
            status = line.fault ? 2 : std::max(status, 1);
        }
    }
    return status;
}

}  // namespace solver
