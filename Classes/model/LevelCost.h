// The price of one sub-level and the lowest difficulty of deal it gets.
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Variant.h"

class DatabaseRow;

// Autoreleased record of one `level_cost` row; the level is the complexity index 1 to 125.
class LevelCost : public eng::Object {
  public:
    static LevelCost* create(int level, int cost, int minComplexity);
    // From the row's columns "level", "cost" and "min_complexity"; null for a null row.
    static LevelCost* create(DatabaseRow* row);
    // From the map's members "level", "cost" and "min_complexity", read as ints (absent or not a
    // number: 0).
    static LevelCost* create(const eng::VariantMap& map);

    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    int getCost() const { return cost_; }
    void setCost(int cost) { cost_ = cost; }
    int getMinComplexity() const { return minComplexity_; }
    void setMinComplexity(int minComplexity) { minComplexity_ = minComplexity; }

    // The map {"level", "cost"}.
    eng::Variant getValueRepresentation() const;

    LevelCost() = default;
    bool init() { return true; }

  private:
    int level_ = 0;
    int cost_ = 0;
    int minComplexity_ = 0;
};
