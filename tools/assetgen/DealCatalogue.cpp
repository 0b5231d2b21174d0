// The catalogue table, read as the solver wrote it; the normal build never runs the solver.
#include "assetgen/DealCatalogue.h"

#include "solver/CatalogueTable.h"

namespace assetgen {

std::vector<Deal> readDeals(const std::string& tablePath) {
    std::vector<Deal> deals;
    for (const solver::CatalogueEntry& entry : solver::readCatalogueFile(tablePath)) {
        deals.push_back({static_cast<int>(deals.size()) + 1, entry.complexity, entry.pattern});
    }
    return deals;
}

std::vector<LevelPrice> makeLevelPrices() {
    std::vector<LevelPrice> prices;
    for (int level = 1; level <= kLevels; ++level) {
        const int city = (level - 1) / 5;
        const int subLevel = (level - 1) % 5;
        prices.push_back({level, 10 * (city + 1) + 2 * subLevel, 1 + city * 4 / 25});
    }
    return prices;
}

}  // namespace assetgen
