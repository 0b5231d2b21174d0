// The current point and deal number, read from the stored progress.
#include "common/manager/ui/LevelManager.h"

#include "common/utils/CommonUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "model/RoadmapSubLevel.h"

const char* const kCurrentLevelStorageKey = "currentLevel";

namespace {

const int kSubLevelsPerPoint = 5;

std::string subLevelTypeKey(int point, int subLevel) {
    return string_format("roadmap_%d_sublevel_point_%d_type", point, subLevel);
}

}  // namespace

LevelManager* LevelManager::getInstance() {
    static LevelManager* instance = new LevelManager();
    return instance;
}

int LevelManager::getCurrentLevel() const {
    return eng::KeyValueStore::instance().getInt(kCurrentLevelStorageKey);
}

int LevelManager::getCurrentSubLevel() const {
    const eng::KeyValueStore& store = eng::KeyValueStore::instance();
    const int point = getCurrentLevel();
    int best = 1;
    for (int i = 0; i < kSubLevelsPerPoint; ++i) {
        if (store.getInt(subLevelTypeKey(point, i)) == static_cast<int>(SubLevelType::Open)) {
            best = i;
        }
    }
    return point * kSubLevelsPerPoint + best + 1;
}
