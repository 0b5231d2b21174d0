// One city of the road map with its five sub-levels.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/base/RefVector.h"
#include "model/RoadmapSubLevel.h"

// Stored and passed as these integers; an open point is the current city.
enum class PointType : int {
    Locked = 0,
    Completed = 1,
    Open = 2,
};

// Made with `new` and never handed to the autorelease pool: whoever is given a point may keep
// it for the rest of the run. A point follows later changes of the stored progress only when the
// level progress refreshes it (LevelManager::refreshRoadmapPoints), and changing it stores
// nothing.
class RoadmapPoint : public eng::Object {
  public:
    // `level` is the point index 0 to 24 (country = level / 5), `stars` 1 to 3. The sub-levels
    // are set afterwards.
    RoadmapPoint(int level, std::string name, PointType type, int stars);
    ~RoadmapPoint() override;

    int getLevel() const { return level_; }
    int getStars() const { return stars_; }
    void setStars(int stars) { stars_ = stars; }
    PointType getType() const { return type_; }
    void setType(PointType type) { type_ = type; }
    std::string getName() const { return name_; }

    // Takes ownership of the vector (five sub-levels, index 0 to 4, retained by the vector);
    // a vector set earlier is deleted.
    void setSubLevels(eng::RefVector<RoadmapSubLevel>* subLevels);
    // Null until set.
    eng::RefVector<RoadmapSubLevel>* getSubLevels() const { return subLevels_; }

  private:
    PointType type_;
    int stars_;
    int level_;
    std::string name_;
    eng::RefVector<RoadmapSubLevel>* subLevels_ = nullptr;
};
