// The road map's points, positions and ship legs.
#include "common/manager/ui/RoadMapManager.h"

#include <cstddef>

#include "common/manager/ui/LevelManager.h"
#include "engine/base/Log.h"
#include "model/RoadmapPoint.h"

// clang-format off
const std::array<eng::Vec2, 25> roadmapPoints = {{
    {820, 155},  {900, 315},  {690, 440},  {480, 355},  {200, 450},   // Greece
    {360, 590},  {530, 645},  {155, 735},  {135, 1010}, {540, 1010},  // UK
    {555, 1130}, {165, 1200}, {140, 1475}, {420, 1610}, {800, 1520},  // India
    {870, 1705}, {635, 1805}, {665, 1995}, {480, 2075}, {170, 2035},  // Japan
    {155, 2250}, {475, 2245}, {655, 2365}, {825, 2385}, {885, 2545},  // Kenya
}};

const std::array<std::pair<eng::Vec2, eng::Vec2>, 24> bezierConfigControlPoints = {{
    {{840, 190}, {870, 280}},   {{900, 550}, {730, 490}},   {{650, 400}, {490, 360}},
    {{390, 340}, {290, 420}},   {{210, 560}, {350, 580}},   {{450, 605}, {510, 630}},
    {{340, 750}, {200, 680}},   {{85, 850}, {80, 950}},     {{250, 1150}, {480, 950}},
    {{560, 1050}, {585, 1090}}, {{480, 1230}, {200, 1090}}, {{110, 1250}, {70, 1350}},
    {{220, 1580}, {360, 1630}}, {{570, 1700}, {710, 1630}}, {{760, 1600}, {830, 1650}},
    {{800, 1800}, {720, 1840}}, {{740, 1850}, {760, 1920}}, {{600, 2100}, {530, 2150}},
    {{400, 2025}, {260, 2020}}, {{30, 2130}, {90, 2230}},   {{230, 2310}, {350, 2300}},
    {{650, 2290}, {620, 2330}}, {{690, 2400}, {740, 2410}}, {{870, 2410}, {870, 2480}},
}};
// clang-format on

static_assert(roadmapPoints.size() == roadmapNames.size(), "one map position per city");
static_assert(bezierConfigControlPoints.size() + 1 == roadmapPoints.size(),
              "one ship leg between each two consecutive points");

namespace {

const int kPointCount = static_cast<int>(roadmapPoints.size());

bool isPointLevel(int level) {
    return level >= 0 && level < kPointCount;
}

}  // namespace

RoadMapManager* RoadMapManager::getInstance() {
    static RoadMapManager* const instance = new RoadMapManager();
    return instance;
}

// The points are never freed: whoever was handed one may keep it for the run.
RoadMapManager::RoadMapManager() {
    LevelManager* levels = LevelManager::getInstance();
    for (int level = 0; level < kPointCount; ++level) {
        points_.push_back(levels->roadmapPointForLevel(level));
    }
}

void RoadMapManager::reloadPoints() {
    LevelManager::getInstance()->refreshRoadmapPoints(points_);
}

std::vector<RoadmapPoint*> RoadMapManager::getPoints() {
    reloadPoints();
    return points_;
}

eng::Vec2 RoadMapManager::getPositionForPoint(const RoadmapPoint* point) const {
    const bool known = point != nullptr && isPointLevel(point->getLevel());
    ENG_ASSERT(known, "point && point->getLevel() < roadmapPoints.size()");
    return known ? roadmapPoints[static_cast<std::size_t>(point->getLevel())] : eng::Vec2();
}

eng::BezierConfig RoadMapManager::getBezierConfigForShip(int i) const {
    // Leg i comes into point i, so there is none into point 0.
    const bool known = i >= 1 && isPointLevel(i);
    ENG_ASSERT(known, "i >= 1 && i < roadmapPoints.size()");
    if (!known) {
        return {};
    }
    const auto& controls = bezierConfigControlPoints[static_cast<std::size_t>(i - 1)];
    return {roadmapPoints[static_cast<std::size_t>(i)], controls.first, controls.second};
}
