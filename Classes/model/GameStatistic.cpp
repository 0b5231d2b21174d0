// Game-log records from their fields or a queued row, and their upload form.
#include "model/GameStatistic.h"

#include "model/DatabaseRow.h"

// Builds the log record of one game from plain values or from a queued row, and turns it into the
// map for the upload. The row version reads its columns by name and hands them to the field
// version, so both fill the record through the same setters. The status text is copied, so the
// record does not depend on the row's lifetime.
GameStatistic* GameStatistic::create(int id, int shuffleId, int level, const char* status,
                                     int startTime, int endTime, int stepCount, int hintCount,
                                     int undoCount, int coinsEarned) {
    GameStatistic* statistic = eng::createAutoreleased<GameStatistic>();
    if (statistic != nullptr) {
        statistic->setId(id);
        statistic->setShuffleId(shuffleId);
        statistic->setLevel(level);
        statistic->setStatus(status);
        statistic->setStartTime(startTime);
        statistic->setEndTime(endTime);
        statistic->setStepCount(stepCount);
        statistic->setHintCount(hintCount);
        statistic->setUndoCount(undoCount);
        statistic->setCoinsEarned(coinsEarned);
    }
    return statistic;
}

GameStatistic* GameStatistic::create(DatabaseRow* row) {
    if (row == nullptr) {
        return nullptr;
    }
    // Nine of the ten arguments are ints, so two swapped here would still compile and mix up the
    // fields. A missing column reads as 0, a missing status as null.
    return create(row->intForColumn("id"), row->intForColumn("shuffle_id"),
                  row->intForColumn("level"), row->stringForColumn("status"),
                  row->intForColumn("start_time"), row->intForColumn("end_time"),
                  row->intForColumn("step_count"), row->intForColumn("hint_count"),
                  row->intForColumn("undo_count"), row->intForColumn("coins_earned"));
}

void GameStatistic::setStatus(const char* status) {
    hasStatus_ = status != nullptr;
    // A std::string cannot be built from null, so the flag above remembers that case.
    status_ = status != nullptr ? status : "";
}

eng::Variant GameStatistic::getValueRepresentation() const {
    // Leaves out the id, and sends a null status as "".
    return eng::VariantMap{
        {"shuffle_id", shuffleId_}, {"level", level_},          {"status", status_},
        {"start_time", startTime_}, {"end_time", endTime_},     {"step_count", stepCount_},
        {"hint_count", hintCount_}, {"undo_count", undoCount_}, {"coins_earned", coinsEarned_},
    };
}
