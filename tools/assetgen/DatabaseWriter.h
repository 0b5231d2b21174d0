// Writes the packaged SQLite database: the five tables the game's managers use, the deal
// catalogue and the price table.
#pragma once

#include <string>
#include <vector>

#include "assetgen/DealCatalogue.h"

namespace assetgen {

// Creates a fresh database file at `path` (replacing any file there) holding the tables
// balance_transaction, gift, shuffle (with an index on complexity), level_cost and
// game_statistic, with `deals` in shuffle and `prices` in level_cost. Throws std::runtime_error
// with SQLite's message on failure.
void writeDatabase(const std::string& path, const std::vector<Deal>& deals,
                   const std::vector<LevelPrice>& prices);

}  // namespace assetgen
