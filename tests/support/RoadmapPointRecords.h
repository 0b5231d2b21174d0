// Road-map point records made to order for the tests of the screens and dialogs that show them.
#pragma once

#include <array>
#include <string>

#include "model/RoadmapPoint.h"
#include "model/RoadmapSubLevel.h"

namespace testing_support {

struct SubLevelState {
    SubLevelType type;
    int stars;
    int price;
};

// A point of `level` with these five sub-levels (index 0 to 4). The caller holds its one
// reference and releases it.
RoadmapPoint* makeRoadmapPoint(int level, const std::string& name,
                               const std::array<SubLevelState, 5>& subLevels);

}  // namespace testing_support
