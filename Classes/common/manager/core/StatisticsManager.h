// The game-log queue, its upload to the backend and the player's estimated level.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Object.h"

class GameStatistic;

// The most queued game logs one upload carries.
extern const int QNStatisticsDispatchCount;

// Process-wide, made on first use and never freed; main thread only. Every ended deal is one
// `game_statistic` row, uploaded oldest first in batches of at most QNStatisticsDispatchCount
// and deleted only after a good reply. The estimated level (1 to 7, key "estimatedLevel") rises
// with wins and falls with losses past the first four sub-levels.
class StatisticsManager : public eng::Object {
  public:
    static StatisticsManager* getInstance();
    bool init() { return true; }

    // Queues the record (the database assigns its id) and updates the estimate. A row the
    // database cannot take is lost; the estimate still moves.
    void addStatistic(GameStatistic* statistic);
    // The estimated level; on first use (nothing stored) 1 is stored and returned.
    int getEstimatedComplexity();
    // +1 for a "win", -1 for a "lose", 0 for another status, held to 1 to 7 and stored; nothing
    // changes for a record without status or of complexity index 4 or below.
    void updateEstimation(GameStatistic* statistic);
    // The oldest `n` queued records (ascending id), every column read.
    std::vector<GameStatistic*> fetchStatisticsByLimit(int n);
    // Deletes the queued rows with these ids, in one statement.
    void deleteStatistics(std::vector<int> ids);
    // Uploads the oldest rows (POST "/save_game_log", a JSON array of their upload forms, "[]"
    // when none is queued). After a good reply (code 1 to 399, "status" "OK") exactly the rows
    // sent are deleted and the callback, when set, gets true; after any other outcome nothing is
    // deleted and it gets false. Rows queued meanwhile stay queued.
    void dispatchStatisticsToRemote(const std::function<void(bool)>& callback);

    StatisticsManager() = default;
};
