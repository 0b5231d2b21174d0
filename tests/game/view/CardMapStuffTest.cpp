// Picture-name words of suits and values.
#include "view/CardMapStuff.h"

#include <gtest/gtest.h>

namespace {

// Checks the picture names put together from a suit and a value, and the single words they are
// made of. When either part is missing the whole name is empty, never half a name.
TEST(CardMapStuffTest, CardStrings) {
    struct Case {
        int suit;
        int value;
        const char* name;
    };
    CardMapStuff words;
    for (Case c :
         {Case{kClubs, kAce, "a_clubs@2x.png"}, Case{kDiamonds, kTen, "10_diamonds@2x.png"},
          Case{kHearts, kQueen, "q_hearts@2x.png"}, Case{kSpades, kTwo, "2_spades@2x.png"},
          Case{kSpades, kKing, "k_spades@2x.png"}, Case{kSuitNone, kKing, ""},
          Case{kHearts, kValueNone, ""}, Case{kSuitNone, kValueNone, ""}}) {
        EXPECT_EQ(
            words.getCardString(static_cast<CardSuit>(c.suit), static_cast<CardValue>(c.value)),
            c.name)
            << c.suit << " " << c.value;
    }
}

TEST(CardMapStuffTest, WordsOutsideTheTablesAreEmpty) {
    CardMapStuff words;
    // 4 and 13 are the first numbers after the four suits and thirteen values, counted from 0, so
    // they test the edge of each table.
    EXPECT_EQ(words.getCardSuitString(static_cast<CardSuit>(4)), "");
    EXPECT_EQ(words.getCardValueString(static_cast<CardValue>(13)), "");
    EXPECT_EQ(words.getCardValueString(kJack), "j");
    EXPECT_EQ(words.getCardSuitString(kDiamonds), "diamonds");
}

}  // namespace
