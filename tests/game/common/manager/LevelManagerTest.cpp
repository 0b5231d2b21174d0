// The current point and the current deal number from the stored progress.
#include "common/manager/ui/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/utils/CommonUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

class LevelManagerTest : public testing_support::WritableFolderTest {
  protected:
    // Stores the current point and the types of its sub-levels (0 locked, 1 completed, 2 open).
    void storeProgress(int point, const std::vector<int>& types) {
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        store.setInt("currentLevel", point);
        for (std::size_t i = 0; i < types.size(); ++i) {
            store.setInt(
                string_format("roadmap_%d_sublevel_point_%d_type", point, static_cast<int>(i)),
                types[i]);
        }
    }
};

TEST_F(LevelManagerTest, FreshInstallStandsAtTheSecondDealOfTheFirstCity) {
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel(), 0);
    EXPECT_EQ(LevelManager::getInstance()->getCurrentSubLevel(), 2);
}

TEST_F(LevelManagerTest, TheLastOpenSubLevelOfTheCurrentPointIsTheCurrentDeal) {
    struct Case {
        int point;
        std::vector<int> types;
        int expected;
    };
    const Case cases[] = {
        {3, {1, 1, 2, 0, 0}, 18},   {0, {2, 0, 0, 0, 0}, 1},  {0, {1, 1, 1, 1, 1}, 2},
        {24, {1, 1, 1, 1, 2}, 125}, {6, {2, 1, 2, 0, 0}, 33},
    };
    for (const Case& c : cases) {
        storeProgress(c.point, c.types);
        EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel(), c.point);
        EXPECT_EQ(LevelManager::getInstance()->getCurrentSubLevel(), c.expected) << c.point;
    }
}

TEST_F(LevelManagerTest, OnlyTheCurrentPointsSubLevelsCount) {
    storeProgress(4, {1, 1, 1, 2, 0});
    storeProgress(5, {});
    EXPECT_EQ(LevelManager::getInstance()->getCurrentSubLevel(), 5 * 5 + 1 + 1);
}

}  // namespace
