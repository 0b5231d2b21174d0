// Road-map point records made to order.
#include "support/RoadmapPointRecords.h"

namespace testing_support {

// Builds an open point whose sub-levels take their index from their place in the array.
RoadmapPoint* makeRoadmapPoint(int level, const std::string& name,
                               const std::array<SubLevelState, 5>& subLevels) {
    auto* point = new RoadmapPoint(level, name, PointType::Open, 1);
    auto* records = new eng::RefVector<RoadmapSubLevel>();
    for (std::size_t i = 0; i < subLevels.size(); ++i) {
        const SubLevelState& state = subLevels[i];
        auto* subLevel =
            new RoadmapSubLevel(static_cast<int>(i), state.type, state.stars, state.price);
        records->pushBack(subLevel);
        // Gives up the reference from new; the one held by the list keeps the sub-level alive.
        subLevel->release();
    }
    point->setSubLevels(records);
    return point;
}

}  // namespace testing_support
