// One played deal, as queued for the backend's game log.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/base/Variant.h"

class DatabaseRow;

// Autoreleased record of one `game_statistic` row; the status is the record's own copy.
class GameStatistic : public eng::Object {
  public:
    // `id` is 0 for a new record (the database assigns it); `level` is the complexity index and
    // `status` "win" or "lose" (copied; null is kept as null).
    static GameStatistic* create(int id, int shuffleId, int level, const char* status,
                                 int startTime, int endTime, int stepCount, int hintCount,
                                 int undoCount, int coinsEarned);
    // From the row's columns of the same names ("id", "shuffle_id", "level", "status",
    // "start_time", "end_time", "step_count", "hint_count", "undo_count", "coins_earned"); null
    // for a null row.
    static GameStatistic* create(DatabaseRow* row);

    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    int getShuffleId() const { return shuffleId_; }
    void setShuffleId(int shuffleId) { shuffleId_ = shuffleId; }
    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    // Null when no status was given.
    const char* getStatus() const { return hasStatus_ ? status_.c_str() : nullptr; }
    // Copies the text, so the caller keeps ownership of its own.
    void setStatus(const char* status);
    int getStartTime() const { return startTime_; }
    void setStartTime(int startTime) { startTime_ = startTime; }
    int getEndTime() const { return endTime_; }
    void setEndTime(int endTime) { endTime_ = endTime; }
    int getStepCount() const { return stepCount_; }
    void setStepCount(int stepCount) { stepCount_ = stepCount; }
    int getHintCount() const { return hintCount_; }
    void setHintCount(int hintCount) { hintCount_ = hintCount; }
    int getUndoCount() const { return undoCount_; }
    void setUndoCount(int undoCount) { undoCount_ = undoCount; }
    int getCoinsEarned() const { return coinsEarned_; }
    void setCoinsEarned(int coinsEarned) { coinsEarned_ = coinsEarned; }

    // The map of the nine uploaded members, "shuffle_id" to "coins_earned" (not the id); a null
    // status is written as "".
    eng::Variant getValueRepresentation() const;

    GameStatistic() = default;
    bool init() { return true; }

  private:
    int id_ = 0;
    int shuffleId_ = 0;
    int level_ = 0;
    bool hasStatus_ = false;
    std::string status_;
    int startTime_ = 0;
    int endTime_ = 0;
    int stepCount_ = 0;
    int hintCount_ = 0;
    int undoCount_ = 0;
    int coinsEarned_ = 0;
};
