// The solver's reading of deal patterns: where each pattern card lies, and the patterns it
// refuses with the reason.
#include <gtest/gtest.h>

#include <string>

#include "solver/DealPattern.h"
#include "solver/RandomDeals.h"

namespace {

using solver::parseDeal;
using solver::PatternError;

// Each suit runs upwards, but AD stands second. That puts the clubs from 2C to 9C at the index of
// their number, so card 7 is 7C, and the two first suits fill cards 0 to 25, so card 26 is AS.
const std::string kOrdered =
    "ACAD2C3C4C5C6C7C8C9CTCJCQCKC2D3D4D5D6D7D8D9DTDJDQDKDAS2S3S4S5S6S7S8S9STSJSQSKSAH2H3H4H5H6H7H8"
    "H9HTHJHQHKH";

// The first index of rows is the column and the second the row. Row r starts at column r and has 7
// - r cards, so the rows take 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28 cards, 0 to 27. Talon card i is
// pattern card 28 + i, up to 51.
TEST(DealPattern, LaysTheTableauRowByRowThenTheStockInDrawOrder) {
    const solver::Deal deal = parseDeal(kOrdered);
    EXPECT_EQ(solver::nameOf(deal.rows[0][0]), "AC") << "pattern card 0: column 0's only card";
    EXPECT_EQ(solver::nameOf(deal.rows[6][0]), "6C") << "pattern card 6: column 6's bottom";
    EXPECT_EQ(solver::nameOf(deal.rows[1][1]), "7C") << "pattern card 7: row 1 of column 1";
    EXPECT_EQ(solver::nameOf(deal.rows[6][6]), "2S") << "pattern card 27: column 6's top";
    EXPECT_EQ(solver::nameOf(deal.talon[0]), "3S") << "pattern card 28: drawn first";
    EXPECT_EQ(solver::nameOf(deal.talon[23]), "KH");
    EXPECT_EQ(solver::patternOf(deal), kOrdered);
}

// Cards count from 1 in the messages: keeping 10 characters leaves five cards, so the bad one is
// card 6. A repeated card is reported where it appears the second time.
TEST(DealPattern, RefusesWhatIsNotFiftyTwoDistinctKnownCards) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "has 104 characters (52 cards), this one has 0"},
        {kOrdered.substr(0, 102), "this one has 102"},
        {kOrdered + "AC", "this one has 106"},
        {"1C" + kOrdered.substr(2), "card 1 \"1C\" is not a card"},
        {kOrdered.substr(0, 10) + "5X" + kOrdered.substr(12), "card 6 \"5X\" is not a card"},
        {kOrdered.substr(0, 10) + "ac" + kOrdered.substr(12), "card 6 \"ac\" is not a card"},
        {kOrdered.substr(0, 102) + "AC", "card 52 \"AC\" appears twice"},
    };
    for (const auto& [pattern, message] : cases) {
        try {
            parseDeal(pattern);
            ADD_FAILURE() << "accepted " << pattern;
        } catch (const PatternError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

// The first patterns must not depend on how many are asked for, so a deal can be found again by
// its seed and index.
TEST(RandomDeals, AreFixedBySeedAndIndex) {
    const auto ten = solver::randomPatterns(7, 10);
    const auto three = solver::randomPatterns(7, 3);
    EXPECT_EQ(std::vector<std::string>(ten.begin(), ten.begin() + 3), three);
    EXPECT_NE(solver::randomPatterns(8, 1), std::vector<std::string>{ten[0]});
    for (const std::string& pattern : ten)
        EXPECT_NO_THROW(parseDeal(pattern));
}

}  // namespace
