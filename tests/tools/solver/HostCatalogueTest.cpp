// The host's own backend hands out the packaged catalogue on the catalogue download, and the
// game's download stores it whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostBackend.h"
#include "common/manager/core/RequestManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "engine/base/MainThread.h"
#include "solver/CatalogueTable.h"
#include "support/GameDataTest.h"

namespace {

class HostCatalogueTest : public testing_support::GameDataTest {};

TEST_F(HostCatalogueTest, TheDownloadBringsEveryPackagedDealWithItsComplexity) {
    std::vector<std::string> packaged;
    int id = 0;
    for (const solver::CatalogueEntry& entry : solver::readCatalogueFile(GAME_DEAL_TABLE)) {
        packaged.push_back(std::to_string(++id) + " " + std::to_string(entry.complexity) + " " +
                           entry.pattern);
    }
    // The download replaces the table: start from an emptied one.
    ASSERT_EQ(testing_support::countRows("shuffle"), static_cast<int>(packaged.size()));
    testing_support::rowsAsText("DELETE FROM shuffle");
    ASSERT_EQ(testing_support::countRows("shuffle"), 0);

    eng::MainThread::adoptCurrentThread();
    HostBackend host;
    ASSERT_TRUE(host.start());
    RequestManager::getInstance()->setBaseURL(host.baseUrl());
    ShuffleManager::getInstance()->updateFromRemote(recordOutcome());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(testing_support::rowsAsText(
                  "SELECT id, complexity, pattern FROM shuffle ORDER BY complexity, id"),
              packaged);
    host.stop();
    RequestManager::getInstance()->setBaseURL("");
}

}  // namespace
