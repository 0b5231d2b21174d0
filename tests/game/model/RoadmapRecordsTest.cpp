// Road-map points and sub-levels: construction order, shared point objects, owned sub-levels.
#include <gtest/gtest.h>

#include "model/RoadmapPoint.h"
#include "model/RoadmapSubLevel.h"

namespace {

TEST(RoadmapRecords, SubLevelTakesIndexTypeStarsPrice) {
    RoadmapSubLevel* subLevel = new RoadmapSubLevel(2, SubLevelType::Open, 0, 50);
    EXPECT_EQ(subLevel->index, 2);
    // The number behind `Open` is pinned to 2, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(subLevel->type), 2);
    EXPECT_EQ(subLevel->stars, 0);
    EXPECT_EQ(subLevel->price, 50);
    subLevel->release();
}

TEST(RoadmapRecords, APointsTypeChangeIsSeenByItsHoldersOnly) {
    RoadmapPoint* point = new RoadmapPoint(7, "Manchester", PointType::Locked, 1);
    // Same data as `point` but a separate object: points are shared by pointer and not matched by
    // level or name.
    RoadmapPoint* sameCity = new RoadmapPoint(7, "Manchester", PointType::Locked, 1);
    // A plain alias that takes no reference, so a single release of `point` at the end is enough.
    RoadmapPoint* heldByMap = point;
    point->setType(PointType::Open);
    EXPECT_EQ(heldByMap->getType(), PointType::Open);
    EXPECT_EQ(sameCity->getType(), PointType::Locked);
    EXPECT_EQ(point->getLevel(), 7);
    EXPECT_EQ(point->getName(), "Manchester");
    EXPECT_EQ(point->getStars(), 1);
    point->release();
    sameCity->release();
}

TEST(RoadmapRecords, APointOwnsItsSubLevels) {
    RoadmapPoint* point = new RoadmapPoint(0, "Athens", PointType::Open, 1);
    // A new point has no list at all, which differs from having an empty one.
    EXPECT_EQ(point->getSubLevels(), nullptr);
    // Counted after the point is made, so only what is added from here on can change the number.
    const long before = eng::Object::liveCount();
    auto* subLevels = new eng::RefVector<RoadmapSubLevel>();
    for (int i = 0; i < 5; ++i) {
        RoadmapSubLevel* subLevel = new RoadmapSubLevel(i, SubLevelType::Locked, 0, 10 * i);
        subLevels->pushBack(subLevel);
        // The list holds its own reference after `pushBack`. Dropping the creator's leaves the
        // list as sole holder, so freeing the list frees the sub-levels.
        subLevel->release();
    }
    // The point takes the list over; the test never deletes it.
    point->setSubLevels(subLevels);
    ASSERT_EQ(point->getSubLevels(), subLevels);
    EXPECT_EQ(subLevels->at(4)->price, 40);
    // Replacing the list must free the old one with its five sub-levels. The count returns to its
    // starting value even though a new empty list exists, so lists themselves are not counted.
    point->setSubLevels(new eng::RefVector<RoadmapSubLevel>());
    EXPECT_EQ(eng::Object::liveCount(), before);
    point->release();
}

}  // namespace
