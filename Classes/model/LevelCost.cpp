// Price records from their fields, a price-table row or a value map.
#include "model/LevelCost.h"

#include "common/utils/ReplyUtils.h"
#include "model/DatabaseRow.h"

// Price records are filled through setters on a default object. The row and map overloads just
// read three ints and hand them to this one, so a null from the factory reaches their callers too.
LevelCost* LevelCost::create(int level, int cost, int minComplexity) {
    LevelCost* levelCost = eng::createAutoreleased<LevelCost>();
    if (levelCost != nullptr) {
        levelCost->setLevel(level);
        levelCost->setCost(cost);
        levelCost->setMinComplexity(minComplexity);
    }
    return levelCost;
}

LevelCost* LevelCost::create(DatabaseRow* row) {
    if (row == nullptr) {
        return nullptr;
    }
    return create(row->intForColumn("level"), row->intForColumn("cost"),
                  row->intForColumn("min_complexity"));
}

LevelCost* LevelCost::create(const eng::VariantMap& map) {
    const auto intMember = [&map](const char* name) {
        // Starts at 0, which is what a member that cannot be read leaves behind.
        int value = 0;
        readIntMember(map, name, value);
        return value;
    };
    return create(intMember("level"), intMember("cost"), intMember("min_complexity"));
}

// The lowest difficulty is left out, so a record rebuilt from this map gets 0 for it.
eng::Variant LevelCost::getValueRepresentation() const {
    return eng::VariantMap{{"level", level_}, {"cost", cost_}};
}
