// Deal, price and game-log records: built from fields, rows and maps, and their upload forms.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "model/DatabaseRow.h"
#include "model/GameStatistic.h"
#include "model/LevelCost.h"
#include "model/Shuffle.h"
#include "model/ShuffleAdapter.h"
#include "vexa/utils/JsonUtils.h"

namespace {

class CatalogueRecordsTest : public ::testing::Test {
  protected:
    // As a member, the scope opens before the test body and closes after it, so the records made
    // with create, which no test releases, stay usable for the whole test.
    eng::AutoreleasePool::Scope pool;
};

// The source string is changed after each hand-over. A record that had kept only the pointer would
// show the new letter instead of the one it was given.
TEST_F(CatalogueRecordsTest, ShuffleCopiesItsPatternAndParsesIt) {
    std::string pattern = model_test::patternWith({{0, "KH"}});
    Shuffle* shuffle = Shuffle::create(17, pattern.c_str(), 3);
    pattern[0] = 'Q';
    EXPECT_EQ(shuffle->getId(), 17);
    EXPECT_EQ(shuffle->getComplexity(), 3);
    EXPECT_EQ(shuffle->getPattern()[0], 'K');
    // Compared with a freshly built pattern, since the local one now starts with Q.
    EXPECT_EQ(shuffle->getParsedPattern(),
              ShuffleAdapter::parseShuffleString(model_test::patternWith({{0, "KH"}}).c_str()));

    shuffle->setPattern(pattern.c_str());
    pattern[0] = 'J';
    EXPECT_EQ(shuffle->getPattern()[0], 'Q');
    // One card is far short of a full deal, and the parsed form is then empty rather than partly
    // filled.
    shuffle->setPattern("AC");
    EXPECT_TRUE(shuffle->getParsedPattern().empty());
}

TEST_F(CatalogueRecordsTest, APlayableDealHas52CardsOfKnownSuitAndValue) {
    const std::string good = model_test::patternWith({{0, "KH"}});
    struct Case {
        std::string pattern;
        bool playable;
    };
    // A card takes two characters, the value at an even index and the suit at the odd index after
    // it, so a full deal has 104. Cutting to 103 leaves the 52nd card with a value only, and
    // cutting to 102 removes it. Index 0 is the value of the first card, and index 51 the suit of
    // the 26th (25 * 2 + 1).
    const Case cases[] = {
        {good, true},
        {good + "AC", true},                                  // pairs past the 52nd are ignored
        {good.substr(0, 103), false},                         // the last card has no suit
        {good.substr(0, 102), false},                         // 51 cards
        {"X" + good.substr(1), false},                        // an unknown value letter
        {good.substr(0, 51) + "Z" + good.substr(52), false},  // an unknown suit letter
        {"", false},
    };
    for (const Case& c : cases) {
        Shuffle* shuffle = Shuffle::create(1, c.pattern.c_str(), 1);
        EXPECT_EQ(shuffle->isPlayable(), c.playable) << c.pattern;
    }
}

// Values and column names are matched by position. The two-card pattern is accepted as it is:
// creating a record does not check that the deal is playable. The blank level columns do not
// disturb the fields that are read.
TEST_F(CatalogueRecordsTest, ShuffleFromACatalogueRow) {
    DatabaseRow* row = DatabaseRow::create(
        {"5", "4", "ACKD", "", ""}, {"id", "complexity", "pattern", "level_from", "level_to"});
    Shuffle* shuffle = Shuffle::create(row);
    EXPECT_EQ(shuffle->getId(), 5);
    EXPECT_EQ(shuffle->getComplexity(), 4);
    EXPECT_STREQ(shuffle->getPattern(), "ACKD");
    // The cast makes the argument a row pointer, so the row overload is chosen; a null row gives a
    // null record.
    EXPECT_EQ(Shuffle::create(static_cast<DatabaseRow*>(nullptr)), nullptr);
}

// The two sources treat text differently. A row holds only text, and its "3" becomes 3, while the
// map's "2" is not converted and gives 0.
TEST_F(CatalogueRecordsTest, LevelCostFromARowAndFromAMap) {
    LevelCost* fromRow = LevelCost::create(
        DatabaseRow::create({"12", "40", "3"}, {"level", "cost", "min_complexity"}));
    EXPECT_EQ(fromRow->getLevel(), 12);
    EXPECT_EQ(fromRow->getCost(), 40);
    EXPECT_EQ(fromRow->getMinComplexity(), 3);

    LevelCost* fromMap =
        LevelCost::create(eng::VariantMap{{"level", 3}, {"cost", 25.9}, {"min_complexity", "2"}});
    EXPECT_EQ(fromMap->getLevel(), 3);
    // The fraction is cut off, not rounded: 25.9 becomes 25, not 26.
    EXPECT_EQ(fromMap->getCost(), 25);
    EXPECT_EQ(fromMap->getMinComplexity(), 0);  // text is not a number
    // The upload form holds cost and level but not min_complexity, and its keys come out in
    // alphabetical order, which the exact string comparison depends on.
    EXPECT_EQ(vexa::utils::JsonUtils::toJsonString(fromMap->getValueRepresentation()),
              "{\"cost\":25,\"level\":3}");
}

// All the numbers in the row differ, so two swapped columns would show up in the getters. The
// expected upload text has every field except the id, with the keys in alphabetical order.
TEST_F(CatalogueRecordsTest, GameStatisticFromARowAndItsUploadForm) {
    DatabaseRow* row = DatabaseRow::create(
        {"9", "311", "12", "win", "1767225600", "1767225900", "85", "2", "1", "120"},
        {"id", "shuffle_id", "level", "status", "start_time", "end_time", "step_count",
         "hint_count", "undo_count", "coins_earned"});
    GameStatistic* statistic = GameStatistic::create(row);
    EXPECT_EQ(statistic->getId(), 9);
    EXPECT_EQ(statistic->getShuffleId(), 311);
    EXPECT_EQ(statistic->getLevel(), 12);
    EXPECT_STREQ(statistic->getStatus(), "win");
    EXPECT_EQ(statistic->getStartTime(), 1767225600);
    EXPECT_EQ(statistic->getEndTime(), 1767225900);
    EXPECT_EQ(statistic->getStepCount(), 85);
    EXPECT_EQ(statistic->getHintCount(), 2);
    EXPECT_EQ(statistic->getUndoCount(), 1);
    EXPECT_EQ(statistic->getCoinsEarned(), 120);
    EXPECT_EQ(vexa::utils::JsonUtils::toJsonString(statistic->getValueRepresentation()),
              "{\"coins_earned\":120,\"end_time\":1767225900,\"hint_count\":2,\"level\":12,"
              "\"shuffle_id\":311,\"start_time\":1767225600,\"status\":\"win\","
              "\"step_count\":85,\"undo_count\":1}");
}

TEST_F(CatalogueRecordsTest, GameStatisticKeepsItsOwnStatus) {
    std::string status = "lose";
    GameStatistic* statistic = GameStatistic::create(0, 1, 5, status.c_str(), 0, 0, 0, 0, 0, 0);
    // The new text is as long as the old one, so the string can overwrite its buffer in place. A
    // record that had kept the pointer would then read "win!" here, and "draw" after the next
    // change.
    status = "win!";
    EXPECT_STREQ(statistic->getStatus(), "lose");
    statistic->setStatus(status.c_str());
    status = "draw";
    EXPECT_STREQ(statistic->getStatus(), "win!");
    // A null status is accepted and comes back as null, not as empty text, so callers of getStatus
    // must be ready for it.
    statistic->setStatus(nullptr);
    EXPECT_EQ(statistic->getStatus(), nullptr);
}

}  // namespace
