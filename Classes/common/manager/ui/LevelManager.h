// Where the player stands on the voyage: the current point and the current deal number.
#pragma once

#include "engine/base/Object.h"

// Key-value entry of the current point, the furthest point reached (0 to 24).
extern const char* const kCurrentLevelStorageKey;

// Process-wide, made on first use and never freed; main thread only. Reads the progress that
// the level progress writes to the key-value store (absent entries read as 0).
class LevelManager : public eng::Object {
  public:
    static LevelManager* getInstance();

    // The value under "currentLevel".
    int getCurrentLevel() const;
    // The complexity index (point * 5 + sub-level + 1) of the current deal: the last sub-level
    // of the current point stored as open, or sub-level 1 when none is. So on a fresh install
    // it is 2, and deal 1 counts as passed.
    int getCurrentSubLevel() const;

    LevelManager() = default;
};
