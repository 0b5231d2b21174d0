// The written form of moves: every token reads back as itself, and malformed ones are refused.
#include <gtest/gtest.h>

#include <string>

#include "solver/Notation.h"

namespace {

using solver::Step;

// A step lists its kind, source, row and target, so "T2:11>T0" is row 11 of column 2 going to
// column 0. Fields a move does not use must read back as 0, or the comparison fails.
TEST(Notation, EveryKindOfMoveReadsBackAsWritten) {
    const std::pair<std::string, Step> cases[] = {
        {"D", {Step::Kind::Draw}},
        {"R", {Step::Kind::Redeal}},
        {"W>T6", {Step::Kind::WasteToTableau, 0, 0, 6}},
        {"W>F3", {Step::Kind::WasteToFoundation, 0, 0, 3}},
        {"T2:11>T0", {Step::Kind::TableauToTableau, 2, 11, 0}},
        {"T0:0>T5", {Step::Kind::TableauToTableau, 0, 0, 5}},
        {"T6>F0", {Step::Kind::TableauToFoundation, 6, 0, 0}},
        {"F1>T4", {Step::Kind::FoundationToTableau, 1, 0, 4}},
    };
    for (const auto& [text, step] : cases) {
        EXPECT_EQ(solver::parseStep(text), step) << text;
        EXPECT_EQ(solver::textOf(step), text);
    }
    // Any run of spaces or tabs separates moves, and writing puts a single space between them.
    EXPECT_EQ(solver::textOf(solver::parseSteps("  D W>T1\tT1:2>T3 ")), "D W>T1 T1:2>T3");
}

// Columns run from 0 to 6 and foundations from 0 to 3. A row has one or two digits and is required
// only between columns.
TEST(Notation, RefusesMalformedTokens) {
    for (const char* token :
         {"",       "d",       "DD",      "W",       "W>",        "W>T7",  "W>F4",
          "W:1>T2", "T7:0>T1", "T1:>T2",  "T1:x>T2", "T1:123>T2", "T1>T2", "T1:0>F2",
          "F4>T0",  "F1>F2",   "F1:0>T2", "W>W",     "T1:0>T2x",  "X>T1",  "T1:0-T2"}) {
        EXPECT_THROW(solver::parseStep(token), solver::NotationError) << token;
    }
    // In a list the error must name the bad token, even after a good one.
    try {
        solver::parseSteps("D W>T9");
        ADD_FAILURE();
    } catch (const solver::NotationError& error) {
        EXPECT_NE(std::string(error.what()).find("\"W>T9\" is not a move"), std::string::npos);
    }
}

}  // namespace
