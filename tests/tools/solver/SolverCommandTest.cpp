// The solver command: a line per deal from the arguments or standard input, clear refusals of
// bad patterns with a non-zero status, and the table check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameSceneTest.h"
#include "support/TempDir.h"

namespace {

// The status stays -1 when the command does not exit normally. Each move is a field of its own, so
// a line's length varies and its last fields are counted from the end.
struct Outcome {
    int status = -1;
    std::vector<std::vector<std::string>> lines;  // standard output, split into fields
    std::string errors;
};

std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the command with `arguments` (already quoted for the shell) and `input` on its standard
// input.
Outcome runSolver(const std::string& arguments, const std::string& input = "") {
    testing_support::TempDir folder;
    // Standard input always comes from this file, so a run without input meets the end at once and
    // does not wait on the terminal.
    std::ofstream(folder.file("in")) << input;
    const std::string command = std::string("\"") + SOLVER_COMMAND + "\" " + arguments + " < \"" +
                                folder.file("in") + "\" > \"" + folder.file("out") + "\" 2> \"" +
                                folder.file("err") + "\"";
    const int result = std::system(command.c_str());
    Outcome run;
    // The wait status from system() has to be unpacked to get the exit code that the tests
    // compare.
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    std::istringstream out(contentsOf(folder.file("out")));
    for (std::string line; std::getline(out, line);) {
        std::istringstream words(line);
        run.lines.emplace_back(std::istream_iterator<std::string>(words),
                               std::istream_iterator<std::string>());
    }
    run.errors = contentsOf(folder.file("err"));
    return run;
}

const std::string& wonDeal() {
    return testing_support::kFinishDeal;
}

// Five fields are the least a won line can have: pattern, result, one move, nodes and
// milliseconds.
TEST(SolverCommand, PrintsPatternResultMovesNodesAndMilliseconds) {
    const Outcome run = runSolver(wonDeal());
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u);
    const std::vector<std::string>& fields = run.lines[0];
    ASSERT_GE(fields.size(), 5u);
    EXPECT_EQ(fields[0], wonDeal());
    EXPECT_EQ(fields[1], "won");
    EXPECT_EQ(fields[2], "D") << "the first draw brings the clubs' ace";
    EXPECT_GT(std::stol(fields[fields.size() - 2]), 0) << "nodes";
    EXPECT_GE(std::stod(fields.back()), 0) << "milliseconds";
}

// Grading ends the line with the wins out of plays and the complexity, so a deal won in all 100
// plays has complexity 1.
TEST(SolverCommand, GradesWhenAsked) {
    const Outcome run = runSolver("--grade " + wonDeal());
    ASSERT_EQ(run.lines.size(), 1u) << run.errors;
    const std::vector<std::string>& fields = run.lines[0];
    EXPECT_EQ(fields[fields.size() - 2], "100/100") << "the board player wins it every time";
    EXPECT_EQ(fields.back(), "1");
}

TEST(SolverCommand, RefusesBadPatternsAndCarriesOn) {
    const std::string duplicate = wonDeal().substr(0, 102) + wonDeal().substr(0, 2);
    const Outcome run = runSolver("", "\n" + duplicate + "\n" + wonDeal() + "\n" + "XX\n");
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0][1], "won");
    const std::string first =
        "solver: line 2: card 52 \"" + wonDeal().substr(0, 2) + "\" appears twice\n";
    const std::string second =
        "solver: line 4: a deal pattern has 104 characters (52 cards), this one has 2\n";
    // Searching for both messages joined also checks their order and that the good deal writes
    // nothing to standard error between them.
    EXPECT_NE(run.errors.find(first + second), std::string::npos) << run.errors;
}

// The first 100 characters are 50 cards, so the bad one is card 51. Arguments count from 1, and
// the good first one takes a number too.
TEST(SolverCommand, ArgumentsAreNumberedInRefusals) {
    const Outcome run =
        runSolver(wonDeal() + " " + wonDeal().substr(0, 100) + "1X" + wonDeal().substr(102));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("solver: argument 2: card 51 \"1X\" is not a card"),
              std::string::npos)
        << run.errors;
}

// The cases are an unknown option, a missing value, a value that is no number and a missing file.
// Their status, 64, differs from the 1 of a refused deal.
TEST(SolverCommand, RefusesUnknownOptionsWithItsUsage) {
    for (const char* arguments : {"--fast", "--budget", "--budget many", "--verify"}) {
        const Outcome run = runSolver(arguments);
        EXPECT_EQ(run.status, 64) << arguments;
        EXPECT_NE(run.errors.find("usage: solver"), std::string::npos) << arguments;
    }
}

// The short solution is well formed, so the table can be read, but it only draws the clubs' ace
// and sends it up, leaving 1 card on the foundations where 52 are needed. The comment line is not
// counted as a deal.
TEST(SolverCommand, ChecksATable) {
    testing_support::TempDir folder;
    std::ofstream(folder.file("good")) << "# one deal\n" << wonDeal() << " 1 D W>F0\n";
    const Outcome partial = runSolver("--verify \"" + folder.file("good") + "\"");
    EXPECT_EQ(partial.status, 1);
    EXPECT_NE(partial.errors.find("deal 1 ends with 1 cards on the foundations"), std::string::npos)
        << partial.errors;
    const Outcome packaged = runSolver(std::string("--verify \"") + GAME_DEAL_TABLE + "\"");
    EXPECT_EQ(packaged.status, 0) << packaged.errors;
}

}  // namespace
