// Road-map model: points built from the stored progress, their map positions, the ship's legs.
#include "common/manager/ui/RoadMapManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/ui/LevelManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Object.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "model/RoadmapPoint.h"
#include "model/RoadmapSubLevel.h"
#include "support/GameDataTest.h"
#include "support/LogCapture.h"

namespace {

using eng::Vec2;

// Vectors as pairs, so that a failure prints the numbers.
std::pair<float, float> xy(Vec2 v) {
    return {v.x, v.y};
}

// Gives the whole map as one vector in point order, so that a single comparison covers all the
// cities.
std::vector<PointType> typesOf(const std::vector<RoadmapPoint*>& points) {
    std::vector<PointType> types;
    for (const RoadmapPoint* point : points) {
        types.push_back(point->getType());
    }
    return types;
}

// The manager is a shared instance that hands out the same point records again and again. Tests
// therefore store their progress first and then call getPoints, which refills the records from it.
class RoadMapManagerTest : public testing_support::GameDataTest {
  protected:
    RoadMapManager* manager = RoadMapManager::getInstance();
};

TEST_F(RoadMapManagerTest, TheMapHasTwentyFiveCitiesInVoyageOrder) {
    const std::vector<RoadmapPoint*> points = manager->getPoints();
    // Stops the test on a wrong count, because the loop uses the index for the names as well as
    // for the points.
    ASSERT_EQ(points.size(), 25u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i]->getLevel(), static_cast<int>(i));
        EXPECT_EQ(points[i]->getName(), roadmapNames[i]);
        // The size is read through this pointer on the next line, so a missing list has to end the
        // test here.
        ASSERT_NE(points[i]->getSubLevels(), nullptr);
        EXPECT_EQ(points[i]->getSubLevels()->size(), 5u);
    }
}

TEST_F(RoadMapManagerTest, EveryPointHasItsPlaceOnTheMap) {
    // Climbing from Athens at the bottom of the map to Watamu Marine at the top.
    const Vec2 expected[25] = {
        {820, 155},  {900, 315},  {690, 440},  {480, 355},  {200, 450},  {360, 590},  {530, 645},
        {155, 735},  {135, 1010}, {540, 1010}, {555, 1130}, {165, 1200}, {140, 1475}, {420, 1610},
        {800, 1520}, {870, 1705}, {635, 1805}, {665, 1995}, {480, 2075}, {170, 2035}, {155, 2250},
        {475, 2245}, {655, 2365}, {825, 2385}, {885, 2545},
    };
    const std::vector<RoadmapPoint*> points = manager->getPoints();
    ASSERT_EQ(points.size(), 25u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The table is in level order, so the entry number is also the level of the point that
        // should stand there.
        EXPECT_EQ(xy(manager->getPositionForPoint(points[i])), xy(expected[i])) << "point " << i;
    }
}

TEST_F(RoadMapManagerTest, APositionFollowsThePointsLevelWhoeverMadeIt) {
    // This point is made by the test and is not one of the manager's records. Level 9 alone should
    // lead to the tenth entry of the table above, {540, 1010}, even though the point is locked.
    RoadmapPoint* gateshead = new RoadmapPoint(9, "Gateshead", PointType::Locked, 1);
    EXPECT_EQ(xy(manager->getPositionForPoint(gateshead)), xy({540, 1010}));
    gateshead->release();
}

TEST_F(RoadMapManagerTest, EachLegEndsAtItsCityWithItsTwoControlPoints) {
    struct Leg {
        // The index of the city where the leg ends. Legs start at 1, because city 0 has no city
        // before it to sail from.
        int into;
        Vec2 control1;
        Vec2 control2;
    };
    const Leg legs[] = {
        {1, {840, 190}, {870, 280}},    {2, {900, 550}, {730, 490}},
        {3, {650, 400}, {490, 360}},    {4, {390, 340}, {290, 420}},
        {5, {210, 560}, {350, 580}},    {6, {450, 605}, {510, 630}},
        {7, {340, 750}, {200, 680}},    {8, {85, 850}, {80, 950}},
        {9, {250, 1150}, {480, 950}},   {10, {560, 1050}, {585, 1090}},
        {11, {480, 1230}, {200, 1090}}, {12, {110, 1250}, {70, 1350}},
        {13, {220, 1580}, {360, 1630}}, {14, {570, 1700}, {710, 1630}},
        {15, {760, 1600}, {830, 1650}}, {16, {800, 1800}, {720, 1840}},
        {17, {740, 1850}, {760, 1920}}, {18, {600, 2100}, {530, 2150}},
        {19, {400, 2025}, {260, 2020}}, {20, {30, 2130}, {90, 2230}},
        {21, {230, 2310}, {350, 2300}}, {22, {650, 2290}, {620, 2330}},
        {23, {690, 2400}, {740, 2410}}, {24, {870, 2410}, {870, 2480}},
    };
    const std::vector<RoadmapPoint*> points = manager->getPoints();
    for (const Leg& leg : legs) {
        const eng::BezierConfig config = manager->getBezierConfigForShip(leg.into);
        const Vec2 city = manager->getPositionForPoint(points[static_cast<std::size_t>(leg.into)]);
        // The end is compared with the manager's own position for the city, so a city cannot be
        // moved without its leg following.
        EXPECT_EQ(xy(config.endPosition), xy(city)) << "leg " << leg.into;
        EXPECT_EQ(xy(config.controlPoint1), xy(leg.control1)) << "leg " << leg.into;
        EXPECT_EQ(xy(config.controlPoint2), xy(leg.control2)) << "leg " << leg.into;
    }
}

TEST_F(RoadMapManagerTest, TheShipSailsALegFromTheCityBeforeToTheNewCity) {
    eng::Scene* map = runScene();
    eng::Node* ship = eng::Node::create();
    map->addChild(ship);
    // The curve holds only two control points and an end, and starts wherever the node stands. Leg
    // 4 therefore needs the ship at city 3 first.
    ship->setPosition(roadmapPoints[3]);
    ship->runAction(eng::BezierTo::create(2.5f, manager->getBezierConfigForShip(4)));
    // The leg takes 150 frames. The ten to spare let the action finish, so the position read next
    // is the end point itself.
    step(160);  // 2.67 s at 60 frames a second
    EXPECT_EQ(xy(ship->getPosition()), xy({200, 450}));
}

TEST_F(RoadMapManagerTest, AnUnknownLegOrPointIsAFailedAssertionWithNothingToUse) {
    testing_support::LogCapture log;
    // Two values below the accepted range of 1 to 24 and two above it, with one logged line
    // expected for each.
    for (int leg : {0, -1, 25, 100}) {
        const eng::BezierConfig config = manager->getBezierConfigForShip(leg);
        EXPECT_EQ(xy(config.endPosition), xy({}));
        EXPECT_EQ(xy(config.controlPoint1), xy({}));
        EXPECT_EQ(xy(config.controlPoint2), xy({}));
    }
    EXPECT_EQ(log.count("Assert failed: i >= 1 && i < roadmapPoints.size()"), 4);

    log.clear();
    EXPECT_EQ(xy(manager->getPositionForPoint(nullptr)), xy({}));
    // The logged condition has no lower bound, yet -1 fails it too: compared with an unsigned size
    // it becomes a very large number. With the null point and 25 that makes three failures.
    for (int level : {-1, 25}) {
        RoadmapPoint* unknown = new RoadmapPoint(level, "", PointType::Locked, 1);
        EXPECT_EQ(xy(manager->getPositionForPoint(unknown)), xy({}));
        unknown->release();
    }
    EXPECT_EQ(log.count("Assert failed: point && point->getLevel() < roadmapPoints.size()"), 3);
}

TEST_F(RoadMapManagerTest, PointsShowTheStoredProgress) {
    for (int city = 0; city < 7; ++city) {
        LevelManager::getInstance()->setLevelComplete(city);
    }
    std::vector<PointType> expected(7, PointType::Completed);
    expected.push_back(PointType::Open);
    // resize keeps the eight entries already there and fills up the rest: cities 0 to 6 completed,
    // 7 open and the 17 from 8 on locked.
    expected.resize(25, PointType::Locked);
    const std::vector<RoadmapPoint*> points = manager->getPoints();
    EXPECT_EQ(typesOf(points), expected);
    // In the city that has just opened only the first sub-level can be played; the next one is
    // still locked.
    EXPECT_EQ(points[7]->getSubLevels()->at(0)->type, SubLevelType::Open);
    EXPECT_EQ(points[7]->getSubLevels()->at(1)->type, SubLevelType::Locked);
}

// The map takes the points on every entry and every city tap, for the whole run.
TEST_F(RoadMapManagerTest, PointsHandedOutStayValidAndShowTheLatestProgress) {
    const std::vector<RoadmapPoint*> before = manager->getPoints();
    // Copied out of the list, since comparing the list with itself later would hide that a refill
    // had put new records in it.
    const std::vector<RoadmapSubLevel*> subLevelsBefore(before[1]->getSubLevels()->begin(),
                                                        before[1]->getSubLevels()->end());
    LevelManager::getInstance()->setLevelComplete(0);
    const std::vector<RoadmapPoint*> after = manager->getPoints();

    // Compares the pointers, not what they point to, so equal contents in new objects would fail.
    EXPECT_EQ(before, after) << "the same records, refilled";
    EXPECT_EQ(subLevelsBefore, std::vector<RoadmapSubLevel*>(after[1]->getSubLevels()->begin(),
                                                             after[1]->getSubLevels()->end()));
    // Read through the pointers taken before the level was completed: an old holder sees the new
    // progress.
    EXPECT_EQ(before[0]->getType(), PointType::Completed);
    EXPECT_EQ(before[1]->getType(), PointType::Open);
    EXPECT_EQ(subLevelsBefore[0]->type, SubLevelType::Open);
    EXPECT_EQ(subLevelsBefore[1]->type, SubLevelType::Locked);
}

TEST_F(RoadMapManagerTest, TakingThePointsAgainAndAgainKeepsNothingMore) {
    // The first call may create the records that stay for good, so it is made before the objects
    // are counted.
    manager->getPoints();
    const long before = eng::Object::liveCount();
    for (int call = 0; call < 20; ++call) {
        // Whatever a call autoreleases goes at the end of its round, which leaves only objects
        // really kept to raise the count.
        eng::AutoreleasePool::Scope pool;
        manager->getPoints();
    }
    EXPECT_EQ(eng::Object::liveCount(), before);
}

// One read of the price table for all 125 sub-levels gives what each single query gives.
TEST_F(RoadMapManagerTest, EverySubLevelIsPricedAsItsOwnQueryPricesIt) {
    for (int city = 0; city < 8; ++city) {
        LevelManager::getInstance()->setLevelComplete(city);
    }
    // Adds progress inside city 8, the first one not completed, where the sum at the end counts
    // two sub-levels as passed.
    eng::KeyValueStore::instance().setInt("roadmap_8_sublevel_point_2_type", 2);
    // Gives every seventh level a price out of line with its neighbours, so that a price taken
    // from the wrong row shows. A cost of 100 at level 7 would become 307.
    DatabaseManager::getInstance()->executeQuery(
        "UPDATE level_cost SET cost = cost * 3 + level WHERE level % 7 = 0");
    DatabaseManager::getInstance()->executeQuery("DELETE FROM level_cost WHERE level = 90");
    int priced = 0;
    for (const RoadmapPoint* point : manager->getPoints()) {
        for (const RoadmapSubLevel* subLevel : *point->getSubLevels()) {
            // Numbers the sub-levels from 1 through the whole map: the first of city 0 is 1 and
            // the last of city 24 is 125. The deleted row 90 belongs to the last one of city 17,
            // as 17 * 5 + 4 + 1 = 90.
            const int index = point->getLevel() * 5 + subLevel->index + 1;
            EXPECT_EQ(subLevel->price, ShuffleManager::getInstance()->costForLevel(index))
                << "index " << index;
            priced += subLevel->price > 0 ? 1 : 0;
        }
    }
    // The passed ones are 1 to 42, so row 90 is not among them and is taken off separately: 125 -
    // 42 - 1 leaves 82.
    EXPECT_EQ(priced, 125 - (8 * 5 + 2) - 1) << "passed ones and the missing row are free";
}

}  // namespace
