// Stored progress: the points and sub-levels a player has passed.
#include "autoplay/Progress.h"

#include "common/manager/ui/LevelManager.h"
#include "model/RoadmapSubLevel.h"

namespace autoplay {

void recordProgressUpTo(int point, int subLevel) {
    LevelManager* progress = LevelManager::getInstance();
    for (int passed = 0; passed < point; ++passed)
        progress->setLevelComplete(passed);
    for (int index = 0; index < subLevel; ++index) {
        RoadmapSubLevel won(index, SubLevelType::Completed, 3, 0);
        progress->updateSubLevel(&won, point);
    }
}

}  // namespace autoplay
