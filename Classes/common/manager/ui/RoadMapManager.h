// The road map's points built from the stored progress, their map positions and the ship's legs.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/actions/Bezier.h"
#include "engine/base/Vec2.h"
#include "model/World.h"

class RoadmapPoint;

// The map position of each of the 25 points, in point order, in the design units of the road
// map's scrolling content: origin at its lower-left corner, y up, so the voyage climbs the map.
extern const std::array<eng::Vec2, world::kCityCount> roadmapPoints;

// The two control points of the ship's leg into point i, at entry i - 1 (i from 1 to 24).
extern const std::array<std::pair<eng::Vec2, eng::Vec2>, world::kCityCount - 1>
    bezierConfigControlPoints;

// Process-wide, made on first use and never freed; main thread only. It makes the 25 points
// once and hands out those same records for the rest of the run, each reload refilling them
// from the stored progress: a screen may keep a point from an earlier getPoints() call, and it
// stays valid and shows the progress of the latest reload.
class RoadMapManager {
  public:
    // The manager; the first call makes the 25 points from the stored progress.
    static RoadMapManager* getInstance();

    // Refills the 25 points from the stored progress (LevelManager::refreshRoadmapPoints).
    void reloadPoints();
    // reloadPoints(), then the 25 points in point order (index = point level).
    std::vector<RoadmapPoint*> getPoints();

    // The map position of the point's level. A null point or a level outside 0 to 24 is a
    // programming error: it is logged as a failed assertion and gives (0, 0).
    eng::Vec2 getPositionForPoint(const RoadmapPoint* point) const;
    // The ship's leg from point i - 1 to point i, for an absolute Bezier move: it ends at point
    // i's position. i is the level of the newly opened point, 1 to 24; any other value is
    // logged as a failed assertion and gives an all-zero leg.
    eng::BezierConfig getBezierConfigForShip(int i) const;

  private:
    RoadMapManager();

    std::vector<RoadmapPoint*> points_;
};
