// Game logs queued in the database, uploaded in batches; the estimate in the key-value store.
#include "common/manager/core/StatisticsManager.h"

#include <algorithm>
#include <cstring>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/QueueUpload.h"
#include "engine/platform/KeyValueStore.h"
#include "model/DatabaseResult.h"
#include "model/GameStatistic.h"

// Records ended games in a database queue, keeps a running estimate of the player's level and
// sends the queue to the backend. Adding a record inserts its row and then moves the estimate,
// which lives apart in the key-value store, so uploading and deleting rows never changes it. An
// upload reads the oldest rows and hands uploadQueuedRecords the deletion to run on the ids that
// were sent.
const int QNStatisticsDispatchCount = 100;

namespace {

const char* const kEstimatedLevelKey = "estimatedLevel";
const int kLowestEstimate = 1;
const int kHighestEstimate = 7;
// The first four sub-levels of the first city teach the game and say nothing of the player.
const int kLastIntroductoryLevel = 4;

void storeEstimate(int estimate) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setInt(kEstimatedLevelKey, estimate);
    store.flush();
}

// `status` must not be null, as strcmp reads it; updateEstimation rules that out first.
int estimateDelta(const char* status) {
    if (std::strcmp(status, "win") == 0) {
        return 1;
    }
    return std::strcmp(status, "lose") == 0 ? -1 : 0;
}

}  // namespace

StatisticsManager* StatisticsManager::getInstance() {
    static StatisticsManager* const instance = [] {
        StatisticsManager* manager = new StatisticsManager();
        manager->init();
        return manager;
    }();
    return instance;
}

void StatisticsManager::addStatistic(GameStatistic* statistic) {
    if (statistic == nullptr) {
        return;
    }
    // A null status is bound as an empty variant instead of text, and updateEstimation then leaves
    // the estimate alone.
    const char* status = statistic->getStatus();
    DatabaseManager::getInstance()->executeQuery(
        "INSERT INTO game_statistic (shuffle_id, level, status, start_time, end_time, "
        "step_count, hint_count, undo_count, coins_earned) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {statistic->getShuffleId(), statistic->getLevel(),
         status != nullptr ? eng::Variant(status) : eng::Variant(), statistic->getStartTime(),
         statistic->getEndTime(), statistic->getStepCount(), statistic->getHintCount(),
         statistic->getUndoCount(), statistic->getCoinsEarned()});
    updateEstimation(statistic);
}

int StatisticsManager::getEstimatedComplexity() {
    const int estimate = eng::KeyValueStore::instance().getInt(kEstimatedLevelKey);
    // Zero lies outside the valid range of 1 to 7, so it can stand for nothing stored yet.
    if (estimate == 0) {
        storeEstimate(kLowestEstimate);
        return kLowestEstimate;
    }
    // A value edited by hand reads as the nearest valid one, so no step from it overflows.
    return std::clamp(estimate, kLowestEstimate, kHighestEstimate);
}

void StatisticsManager::updateEstimation(GameStatistic* statistic) {
    // Index 5 is the first whose result counts.
    if (statistic == nullptr || statistic->getStatus() == nullptr ||
        statistic->getLevel() <= kLastIntroductoryLevel) {
        return;
    }
    // A win at 7 makes 8 and is stored as 7; a loss at 1 makes 0 and is stored as 1. The clamp
    // thus also keeps 0, the mark for nothing stored, out of the store.
    const int estimate = getEstimatedComplexity() + estimateDelta(statistic->getStatus());
    storeEstimate(std::clamp(estimate, kLowestEstimate, kHighestEstimate));
}

std::vector<GameStatistic*> StatisticsManager::fetchStatisticsByLimit(int n) {
    DatabaseResult* result = DatabaseManager::getInstance()->executeQuery(
        "SELECT * FROM game_statistic ORDER BY id ASC LIMIT ?", {n});
    std::vector<GameStatistic*> statistics;
    for (DatabaseRow* row : result->getRows()) {
        statistics.push_back(GameStatistic::create(row));
    }
    return statistics;
}

void StatisticsManager::deleteStatistics(std::vector<int> ids) {
    DatabaseManager::getInstance()->deleteRowsWithIds("game_statistic", ids);
}

void StatisticsManager::dispatchStatisticsToRemote(const std::function<void(bool)>& callback) {
    // The limit caps one call at 100 rows; a longer queue needs further calls.
    uploadQueuedRecords(
        "/save_game_log", fetchStatisticsByLimit(QNStatisticsDispatchCount), &GameStatistic::getId,
        [](const std::vector<int>& sent) {
            StatisticsManager::getInstance()->deleteStatistics(sent);
        },
        callback);
}
