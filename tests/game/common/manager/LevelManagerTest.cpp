// Level progress: the current point and deal, city and sub-level writes, point records and
// the city and country names.
#include "common/manager/ui/LevelManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/utils/CommonUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "model/RoadmapPoint.h"
#include "model/RoadmapSubLevel.h"
#include "support/GameDataTest.h"

namespace {

// The store is fetched anew on each call, so this works across restart(). An absent key reads as
// 0, the same as a stored 0; tests that must tell the two apart ask hasKey() instead.
int storedInt(const std::string& key) {
    return eng::KeyValueStore::instance().getInt(key);
}

// The first number is the point and the second the sub-level within it, counted from 0: the third
// sub-level of point 6 is roadmap_6_sublevel_point_2_type.
std::string typeKey(int point, int subLevel) {
    return string_format("roadmap_%d_sublevel_point_%d_type", point, subLevel);
}

std::string starsKey(int point, int subLevel) {
    return string_format("roadmap_%d_sublevel_point_%d_stars", point, subLevel);
}

// Drops the key-value store without flushing, so the next read sees only what was flushed.
void restart() {
    // A reference taken from instance() before this call must not be used after it; fetch the
    // store again.
    eng::KeyValueStore::destroyInstance();
}

// The types of a point record's sub-levels.
std::vector<int> subLevelTypes(RoadmapPoint* point) {
    std::vector<int> types;
    for (RoadmapSubLevel* subLevel : *point->getSubLevels()) {
        types.push_back(static_cast<int>(subLevel->type));
    }
    return types;
}

class LevelManagerTest : public testing_support::GameDataTest {
  protected:
    // Stores the current point and the types of its sub-levels (0 locked, 1 completed, 2 open).
    void storeProgress(int point, const std::vector<int>& types) {
        // Nothing is flushed here, so a value found after restart() got there through a flush by
        // the manager. Sub-levels beyond the given types keep what they had: an empty list moves
        // the current point and leaves its types alone.
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        store.setInt("currentLevel", point);
        for (std::size_t i = 0; i < types.size(); ++i) {
            store.setInt(typeKey(point, static_cast<int>(i)), types[i]);
        }
    }

    // Stores the stars of point p's five sub-levels.
    static void storeStars(int point, const std::vector<int>& stars) {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            eng::KeyValueStore::instance().setInt(starsKey(point, static_cast<int>(i)), stars[i]);
        }
    }
};

// The deal number is point * 5 + index + 1. With no sub-level stored as open the index falls back
// to 1, so a fresh store gives 0 * 5 + 1 + 1 = 2.
TEST_F(LevelManagerTest, FreshInstallStandsAtTheSecondDealOfTheFirstCity) {
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel(), 0);
    EXPECT_EQ(LevelManager::getInstance()->getCurrentSubLevel(), 2);
}

TEST_F(LevelManagerTest, TheLastOpenSubLevelOfTheCurrentPointIsTheCurrentDeal) {
    struct Case {
        int point;
        std::vector<int> types;
        int expected;
    };
    // Point 24 with index 4 open gives 24 * 5 + 4 + 1 = 125, the last deal. Point 6 has two open
    // sub-levels and the later one, index 2, wins: 30 + 2 + 1 = 33. Five completed ones leave none
    // open, so the fallback index 1 gives deal 2.
    const Case cases[] = {
        {3, {1, 1, 2, 0, 0}, 18},   {0, {2, 0, 0, 0, 0}, 1},  {0, {1, 1, 1, 1, 1}, 2},
        {24, {1, 1, 1, 1, 2}, 125}, {6, {2, 1, 2, 0, 0}, 33},
    };
    for (const Case& c : cases) {
        storeProgress(c.point, c.types);
        EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel(), c.point);
        EXPECT_EQ(LevelManager::getInstance()->getCurrentSubLevel(), c.expected) << c.point;
    }
}

// The store is a file a player can edit; what it holds must never leave the voyage or overflow.
TEST_F(LevelManagerTest, ACurrentPointOutOfRangeReadsAsTheNearestPoint) {
    struct Case {
        int stored;
        int point;
        const char* country;
    };
    // 429496730 is the smallest number whose product with 5 passes the int limit: 2147483650
    // against 2147483647. The point therefore has to be brought into 0 to 24 before the deal
    // number is worked out, not after.
    const Case cases[] = {
        {429496730, 24, "Kenya"},  {std::numeric_limits<int>::max(), 24, "Kenya"},
        {25, 24, "Kenya"},         {-1, 0, "Greece"},
        {-429496730, 0, "Greece"}, {std::numeric_limits<int>::min(), 0, "Greece"},
    };
    // Both ends of the voyage get index 2 as their open sub-level, so a clamped point gives deal
    // 123 or 3. The current point these calls store is replaced in the loop.
    storeProgress(24, {1, 1, 2, 0, 0});
    storeProgress(0, {1, 1, 2, 0, 0});
    for (const Case& c : cases) {
        eng::KeyValueStore::instance().setInt("currentLevel", c.stored);
        LevelManager* manager = LevelManager::getInstance();
        EXPECT_EQ(manager->getCurrentLevel(), c.point) << c.stored;
        EXPECT_EQ(manager->getCurrentSubLevel(), c.point * 5 + 2 + 1) << c.stored;
        EXPECT_EQ(manager->getCurrentCountryName(), c.country) << c.stored;
    }
}

TEST_F(LevelManagerTest, StoredTypesAndStarsOutOfRangeReadAsTheNearestValidOnes) {
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // Types are clamped to 0..2, so these read as 2, 0, 2, 2, 0 and index 3 is the last open one,
    // which makes the current deal 34.
    storeProgress(6, {7, -3, 2, most, least});
    // The stars have to be clamped to 0..3 before they are added: five raw values of this size
    // would overflow an int, while five threes make 15, enough for the point's 3 stars.
    storeStars(6, {most, most, most, most, most});
    // Clamped, these are 0, 0, 1, 0, 3. Their sum of 4 gives the point 1 star.
    storeStars(7, {-5, least, 1, 0, 4});
    eng::KeyValueStore::instance().setInt("roadmap_point_6", 99);
    eng::KeyValueStore::instance().setInt("roadmap_point_7", -2);
    LevelManager* manager = LevelManager::getInstance();

    RoadmapPoint* sixth = manager->roadmapPointForLevel(6);
    EXPECT_EQ(sixth->getType(), PointType::Open);
    EXPECT_EQ(subLevelTypes(sixth), (std::vector<int>{2, 0, 2, 2, 0}));
    EXPECT_EQ(sixth->getStars(), 3);
    for (RoadmapSubLevel* subLevel : *sixth->getSubLevels()) {
        EXPECT_EQ(subLevel->stars, 3);
    }
    EXPECT_EQ(manager->getCurrentSubLevel(), 6 * 5 + 3 + 1);
    EXPECT_EQ(manager->getRoadmapPointType(sixth), 2);

    RoadmapPoint* seventh = manager->roadmapPointForLevel(7);
    EXPECT_EQ(seventh->getType(), PointType::Locked);
    std::vector<int> stars;
    for (RoadmapSubLevel* subLevel : *seventh->getSubLevels()) {
        stars.push_back(subLevel->stars);
    }
    EXPECT_EQ(stars, (std::vector<int>{0, 0, 1, 0, 3}));
    EXPECT_EQ(seventh->getStars(), 1);
    EXPECT_EQ(manager->getRoadmapPointType(seventh), 0);
    // The caller gives back each record it got from roadmapPointForLevel(), once it is done with
    // the sub-levels inside it.
    sixth->release();
    seventh->release();
}

TEST_F(LevelManagerTest, APointNumberReadsAsTheNearestPointOfTheVoyage) {
    const std::pair<int, int> cases[] = {
        {0, 0}, {13, 13}, {24, 24}, {25, 24}, {-1, 0}, {std::numeric_limits<int>::min(), 0},
    };
    for (const auto& [stored, point] : cases) {
        EXPECT_EQ(LevelManager::nearestPoint(stored), point) << stored;
    }
}

// Point 5 has no stored types, so the fallback index 1 applies and the deal is 27. Had the open
// index 3 of point 4 been used, it would be 29.
TEST_F(LevelManagerTest, OnlyTheCurrentPointsSubLevelsCount) {
    storeProgress(4, {1, 1, 1, 2, 0});
    storeProgress(5, {});
    EXPECT_EQ(LevelManager::getInstance()->getCurrentSubLevel(), 5 * 5 + 1 + 1);
}

TEST_F(LevelManagerTest, FreshInstallOpensTheFirstPointWithoutFlushing) {
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel(), 0);
    // The manager has to be asked for first: its start-up on a fresh store is what writes this
    // key. The value lives in memory until a flush, so after restart() the key is gone and reads
    // as 0.
    EXPECT_EQ(storedInt("roadmap_point_0"), 2);
    restart();
    EXPECT_EQ(storedInt("roadmap_point_0"), 0);
}

TEST_F(LevelManagerTest, FreshInstallShowsTheFirstPointOpenWithItsFirstDealOpen) {
    RoadmapPoint* first = LevelManager::getInstance()->roadmapPointForLevel(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLevel(), 0);
    EXPECT_EQ(first->getName(), "Athens");
    EXPECT_EQ(first->getType(), PointType::Open);
    // A point has at least 1 star, even when its sub-levels have none.
    EXPECT_EQ(first->getStars(), 1);
    EXPECT_EQ(subLevelTypes(first), (std::vector<int>{2, 0, 0, 0, 0}));
    std::vector<int> prices;
    for (RoadmapSubLevel* subLevel : *first->getSubLevels()) {
        prices.push_back(subLevel->price);
    }
    // The current deal is 2 here, although the record shows the first sub-level as open. From deal
    // 2 on the price rises by 2 a deal, from 12 to 18.
    EXPECT_EQ(prices, (std::vector<int>{0, 12, 14, 16, 18}));  // deal 1 counts as passed
    first->release();
}

TEST_F(LevelManagerTest, APlayerAlreadyUnderWayIsNotReopenedAtTheStart) {
    storeProgress(3, {});
    LevelManager::getInstance();
    // hasKey() is needed because a missing key and a locked point both read as 0.
    EXPECT_FALSE(eng::KeyValueStore::instance().hasKey("roadmap_point_0"));
}

TEST_F(LevelManagerTest, CompletingTheCurrentCityOpensTheNext) {
    storeProgress(4, {1, 1, 1, 1, 1});
    LevelManager::getInstance()->setLevelComplete(4);
    // Reading after a restart shows that the whole step to the next city was flushed, not just set
    // in memory.
    restart();
    EXPECT_EQ(storedInt("currentLevel"), 5);
    EXPECT_EQ(storedInt("roadmap_point_4"), 1);
    EXPECT_EQ(storedInt("roadmap_point_5"), 2);
    EXPECT_EQ(storedInt(typeKey(5, 0)), 2);
    EXPECT_TRUE(eng::KeyValueStore::instance().getBool("new_point_is_available"));
    // The first sub-level of point 5 is now stored as open, so the deal is 5 * 5 + 0 + 1 = 26;
    // without that write the fallback would give 27.
    EXPECT_EQ(LevelManager::getInstance()->getCurrentSubLevel(), 26);
}

TEST_F(LevelManagerTest, ReplayingAnEarlierCityChangesNothing) {
    storeProgress(5, {});
    LevelManager::getInstance()->setLevelComplete(2);
    // There is no restart here, so a write that was not flushed would show as well.
    EXPECT_EQ(storedInt("currentLevel"), 5);
    EXPECT_FALSE(eng::KeyValueStore::instance().hasKey("roadmap_point_2"));
    EXPECT_FALSE(eng::KeyValueStore::instance().hasKey("new_point_is_available"));
}

// Point 24 is marked completed, but there is no point 25 to move to, so the current point stays
// and the new-point flag is not set.
TEST_F(LevelManagerTest, CompletingTheLastCityKeepsItCurrentAndOpensNothing) {
    storeProgress(24, {1, 1, 1, 1, 1});
    LevelManager::getInstance()->setLevelComplete(24);
    restart();
    EXPECT_EQ(storedInt("currentLevel"), 24);
    EXPECT_EQ(storedInt("roadmap_point_24"), 1);
    EXPECT_FALSE(eng::KeyValueStore::instance().hasKey("roadmap_point_25"));
    EXPECT_FALSE(eng::KeyValueStore::instance().hasKey("new_point_is_available"));
}

TEST_F(LevelManagerTest, WritingASubLevelStoresItAndOpensTheNextOneWhenLocked) {
    struct Case {
        const char* name;
        int index;
        SubLevelType type;
        int nextBefore;  // -1: the next sub-level's key is absent
        int nextAfter;   // -1: the next sub-level's key stays absent
    };
    // A sub-level written as completed or open opens the next one if that is locked or has no key.
    // One already won stays at 1, so a replay does not take the win back. Index 4 ends the point,
    // and no key for an index 5 may appear.
    const Case cases[] = {
        {"won, next absent", 1, SubLevelType::Completed, -1, 2},
        {"open, next locked", 2, SubLevelType::Open, 0, 2},
        {"won, next already won", 0, SubLevelType::Completed, 1, 1},
        {"locked opens nothing", 3, SubLevelType::Locked, -1, -1},
        {"the last has no next", 4, SubLevelType::Completed, -1, -1},
    };
    const int point = 6;
    for (const Case& c : cases) {
        // This has to be fetched in each round, since the restart() further down destroys the
        // store.
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        // The cases share one point and its keys, so the next sub-level's key is first put into
        // the state the case names, whatever an earlier round left there.
        store.deleteKey(typeKey(point, c.index + 1));
        if (c.nextBefore >= 0) {
            store.setInt(typeKey(point, c.index + 1), c.nextBefore);
        }
        RoadmapSubLevel subLevel(c.index, c.type, 3, 40);
        LevelManager::getInstance()->updateSubLevel(&subLevel, point);

        restart();
        EXPECT_EQ(storedInt(typeKey(point, c.index)), static_cast<int>(c.type)) << c.name;
        EXPECT_EQ(storedInt(starsKey(point, c.index)), 3) << c.name;
        EXPECT_EQ(storedInt(string_format("roadmap_%d_sublevel_point_%d_price", point, c.index)),
                  40)
            << c.name;
        if (c.nextAfter < 0) {
            // storedInt() would give 0 for a locked sub-level too, so absence is checked by key.
            EXPECT_FALSE(eng::KeyValueStore::instance().hasKey(typeKey(point, c.index + 1)))
                << c.name;
        } else {
            EXPECT_EQ(storedInt(typeKey(point, c.index + 1)), c.nextAfter) << c.name;
        }
    }
}

TEST_F(LevelManagerTest, APointsTypeIsStoredAndFlushed) {
    RoadmapPoint point(7, "Manchester", PointType::Completed, 2);
    LevelManager::getInstance()->updateRoadmapPointType(&point);
    restart();
    EXPECT_EQ(storedInt("roadmap_point_7"), 1);
}

TEST_F(LevelManagerTest, APointsStarsFollowTheSumOfItsSubLevelsStars) {
    struct Case {
        std::vector<int> stars;
        int expected;
    };
    // The sums are 0, 10, 11, 14 and 15, on both sides of each step: up to 10 gives 1 star, 11 to
    // 14 give 2, and 3 stars need the full 15.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 1}, {{2, 2, 2, 2, 2}, 1}, {{3, 3, 2, 2, 1}, 2},
        {{3, 3, 3, 3, 2}, 2}, {{3, 3, 3, 3, 3}, 3},
    };
    for (const Case& c : cases) {
        // All five values are overwritten each time, so no stars carry over from the case before.
        storeStars(9, c.stars);
        RoadmapPoint* point = LevelManager::getInstance()->roadmapPointForLevel(9);
        EXPECT_EQ(point->getStars(), c.expected) << c.stars[4];
        point->release();
    }
}

TEST_F(LevelManagerTest, APointRecordReadsTheStoredProgress) {
    storeProgress(8, {1, 1, 2, 0, 0});
    storeStars(8, {3, 2, 0, 0, 0});
    eng::KeyValueStore::instance().setInt("roadmap_point_8", 2);
    RoadmapPoint* point = LevelManager::getInstance()->roadmapPointForLevel(8);
    EXPECT_EQ(point->getName(), "Edinburgh");
    EXPECT_EQ(point->getType(), PointType::Open);
    EXPECT_EQ(subLevelTypes(point), (std::vector<int>{1, 1, 2, 0, 0}));
    std::vector<int> stars;
    std::vector<int> prices;
    for (RoadmapSubLevel* subLevel : *point->getSubLevels()) {
        stars.push_back(subLevel->stars);
        prices.push_back(subLevel->price);
    }
    EXPECT_EQ(stars, (std::vector<int>{3, 2, 0, 0, 0}));
    // The current deal is 8 * 5 + 3 = 43: the two before it are free.
    EXPECT_EQ(prices, (std::vector<int>{0, 0, 94, 96, 98}));
    point->release();
    // A record is not clamped as nearestPoint() does it: one past the last point gives null, and
    // there is nothing to release.
    EXPECT_EQ(LevelManager::getInstance()->roadmapPointForLevel(25), nullptr);
}

TEST_F(LevelManagerTest, TheFirstPointReadsAsOpenWhileTheSecondIsLocked) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setInt("currentLevel", 1);
    store.setInt("roadmap_point_0", 1);
    RoadmapPoint* first = LevelManager::getInstance()->roadmapPointForLevel(0);
    RoadmapPoint* second = LevelManager::getInstance()->roadmapPointForLevel(1);
    // Point 0 is stored as completed, but point 1 has no key and so counts as locked, which makes
    // point 0 read as open.
    EXPECT_EQ(LevelManager::getInstance()->getRoadmapPointType(first), 2);
    store.setInt("roadmap_point_1", 2);
    // The same record now gives another answer, so the type is worked out from the store at each
    // call and not taken from when the record was made.
    EXPECT_EQ(LevelManager::getInstance()->getRoadmapPointType(first), 1);
    EXPECT_EQ(LevelManager::getInstance()->getRoadmapPointType(second), 2);
    first->release();
    second->release();
}

TEST_F(LevelManagerTest, CitiesAndCountriesAreNamedInVoyageOrder) {
    LevelManager* manager = LevelManager::getInstance();
    const std::vector<std::pair<int, const char*>> cities = {
        {0, "Athens"},       {7, "Manchester"},     {10, "New Delhi"}, {18, "Miyajima Hiroshima"},
        {23, "Gede-Ruines"}, {24, "Watamu Marine"}, {25, ""},          {-1, ""},
    };
    // Points outside 0 to 24 give an empty name.
    for (const auto& [point, name] : cities) {
        EXPECT_EQ(manager->getCityNameForIndex(point), name) << point;
    }
    const char* const countries[] = {"Greece", "UK", "India", "Japan", "Kenya"};
    // The argument is the country's own number, 0 to 4, not a point. Five points make a country,
    // so point 7 below falls in country 7 / 5 = 1, the UK.
    for (int country = 0; country < 5; ++country) {
        EXPECT_EQ(manager->getCountryNameByLevel(country), countries[country]);
    }
    storeProgress(7, {});
    EXPECT_EQ(manager->getCurrentCountryName(), "UK");
}

TEST_F(LevelManagerTest, ACountryOutsideTheVoyageStopsTheProgram) {
    // The call runs in a child process, so the abort does not end the test run. Country 5 is the
    // first number past the end, and the pattern is matched against what the child writes to its
    // error output.
    EXPECT_DEATH(LevelManager::getInstance()->getCountryNameByLevel(5),
                 "common/manager/ui/LevelManager:[0-9]+: .*: Assertion `countryLevel < "
                 "countries.size\\(\\)' failed");
}

}  // namespace
