// Road-map point records.
#include "model/RoadmapPoint.h"

#include <utility>

// Holds a city's data and owns its sub-level vector, which is attached after construction and
// deleted with the point.
RoadmapPoint::RoadmapPoint(int level, std::string name, PointType type, int stars)
    : type_(type), stars_(stars), level_(level), name_(std::move(name)) {}

RoadmapPoint::~RoadmapPoint() {
    delete subLevels_;
}

void RoadmapPoint::setSubLevels(eng::RefVector<RoadmapSubLevel>* subLevels) {
    // Setting the same vector again must not delete it.
    if (subLevels != subLevels_) {
        delete subLevels_;
        subLevels_ = subLevels;
    }
}
