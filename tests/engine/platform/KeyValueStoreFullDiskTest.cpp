// The key-value store on a full disk: the flush fails, the file stays whole, nothing is lost.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PropertyList.h"
#include "support/LogCapture.h"
#include "support/SmallFilesystem.h"
#include "support/TempDir.h"

namespace {

using eng::KeyValueStore;

class KeyValueStoreFullDiskTest : public testing_support::WritableFolderTest {
  protected:
    void SetUp() override {
        // The small filesystem cannot be mounted everywhere. Skipping in SetUp also keeps the test
        // body from running, which would otherwise try to fill the ordinary disk.
        if (!disk_.isMounted()) {
            GTEST_SKIP() << "no small filesystem: " << disk_.unavailableReason();
        }
    }

    static KeyValueStore& store() { return KeyValueStore::instance(); }
    std::string storeFile() const { return writable_.folder().file("settings.plist"); }
    // The values the file holds now, read as the next launch would.
    eng::VariantMap fileValues() const {
        eng::VariantMap values;
        EXPECT_TRUE(eng::PropertyList::parse(eng::Files::instance().readText(storeFile()), values,
                                             nullptr));
        return values;
    }

    // Mounted on the writable folder of the base class, which is built before this member and
    // destroyed after it. The 64 KiB are quick to fill.
    testing_support::SmallFilesystem disk_{writable_.folder().path(), 64 * 1024};
};

TEST_F(KeyValueStoreFullDiskTest, AFailedFlushKeepsTheFileWholeAndWritesEverythingOnceThereIsRoom) {
    store().setString("authToken", "first");
    store().setInt("currentLevel", 3);
    ASSERT_TRUE(store().flush());
    // The raw text is kept, so the later comparison catches any change to the file, not just a
    // changed value.
    const std::string before = eng::Files::instance().readText(storeFile());

    ASSERT_TRUE(disk_.fill());
    store().setString("authToken", "second");
    store().setInt("currentLevel", 4);
    testing_support::LogCapture log;
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(log.count("KeyValueStore: cannot write " + storeFile() + ": No space left on device"),
              1);
    // A further change after the failure must join the ones still waiting to be written.
    store().setBool("is_sound_disabled", true);
    EXPECT_FALSE(store().flush());

    EXPECT_EQ(eng::Files::instance().readText(storeFile()), before);
    EXPECT_EQ(fileValues().at("authToken").asString(), "first");
    EXPECT_FALSE(eng::Files::instance().isFileExist(storeFile() + ".tmp"));
    // Memory already has the new value while the file keeps the old one.
    EXPECT_EQ(store().getString("authToken"), "second");

    disk_.release();
    // Nothing was set since the last failure, so the store must still know that it has unsaved
    // changes.
    EXPECT_TRUE(store().flush());
    // The next call builds a new store, so the values below come from the file and not from
    // memory.
    KeyValueStore::destroyInstance();
    EXPECT_EQ(store().getString("authToken"), "second");
    EXPECT_EQ(store().getInt("currentLevel"), 4);
    EXPECT_TRUE(store().getBool("is_sound_disabled"));
}

}  // namespace
