// The road map's points, positions and ship legs.
#include "common/manager/ui/RoadMapManager.h"

#include <cstddef>

#include "common/manager/ui/LevelManager.h"
#include "engine/base/Log.h"
#include "model/RoadmapPoint.h"

RoadMapManager* RoadMapManager::getInstance() {
    static RoadMapManager* const instance = new RoadMapManager();
    return instance;
}

// The points are never freed: whoever was handed one may keep it for the run.
RoadMapManager::RoadMapManager() : points_(LevelManager::getInstance()->roadmapPoints()) {}

void RoadMapManager::reloadPoints() {
    LevelManager::getInstance()->refreshRoadmapPoints(points_);
}

std::vector<RoadmapPoint*> RoadMapManager::getPoints() {
    // Every call rebuilds all records with their 125 sub-levels, so callers should keep the
    // returned list instead of asking again for each point.
    reloadPoints();
    return points_;
}

eng::Vec2 RoadMapManager::getPositionForPoint(const RoadmapPoint* point) const {
    const bool known = point != nullptr && world::isCity(point->getLevel());
    ENG_ASSERT(known, "point && point->getLevel() < roadmapPoints.size()");
    return known ? roadmapPoints[static_cast<std::size_t>(point->getLevel())] : eng::Vec2();
}

eng::BezierConfig RoadMapManager::getBezierConfigForShip(int i) const {
    // Leg i comes into point i, so there is none into point 0.
    const bool known = i >= 1 && world::isCity(i);
    ENG_ASSERT(known, "i >= 1 && i < roadmapPoints.size()");
    if (!known) {
        return {};
    }
    const auto& controls = bezierConfigControlPoints[static_cast<std::size_t>(i - 1)];
    return {roadmapPoints[static_cast<std::size_t>(i)], controls.first, controls.second};
}
