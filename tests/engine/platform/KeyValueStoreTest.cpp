// The key-value store: persistence across restarts, crash safety, damaged files and file mode.
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/base/FrameScope.h"
#include "engine/base/MainThread.h"
#include "engine/base/WaitCounters.h"
#include "engine/platform/Files.h"
#include "engine/platform/PropertyList.h"
#include "engine/scene/Director.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using eng::Files;
using eng::KeyValueStore;
using testing_support::LogCapture;

// Exercises the shared store through set, flush and re-creation, with each fixture test working on
// settings.plist inside a writable folder of its own. A restart is played by destroying the
// singleton and asking for it again, so whatever is read afterwards has come from disk. Outside a
// frame a flush writes before it returns; inside a FrameScope it is normally answered at once and
// the write waits for the scope to end. Captured log lines and the counters of mainThreadWaits
// tell the tests which of the two happened.
class KeyValueStoreTest : public testing_support::WritableFolderTest {
  protected:
    static KeyValueStore& store() { return KeyValueStore::instance(); }
    // Values set since the last flush are dropped here. The result is a new object, so a reference
    // taken before the call must not be used after it.
    static KeyValueStore& restarted() {
        KeyValueStore::destroyInstance();
        return KeyValueStore::instance();
    }
    std::string storeFile() const { return writable_.folder().file("settings.plist"); }
    // The mask drops the file type bits, so a regular file with st_mode 0100600 gives 0600.
    static unsigned modeOf(const std::string& path) {
        struct stat status {};
        EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
        return status.st_mode & 0777;
    }
    // One value of each kind, including a negative number and a string whose markup characters the
    // property list has to escape.
    void storeSample() {
        store().setBool("is_sound_disabled", true);
        store().setInt("currentLevel", 7);
        store().setInt("lastPickTimestamp", -1);
        store().setString("authToken", "tok<&>\"en");
        ASSERT_TRUE(store().flush());
    }
    void expectSample(KeyValueStore& kv) {
        EXPECT_TRUE(kv.getBool("is_sound_disabled"));
        EXPECT_EQ(kv.getInt("currentLevel"), 7);
        EXPECT_EQ(kv.getInt("lastPickTimestamp"), -1);
        EXPECT_EQ(kv.getString("authToken"), "tok<&>\"en");
    }
};

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheDefaults) {
    EXPECT_EQ(store().filePath(), storeFile());
    EXPECT_FALSE(store().hasKey("balance"));
    EXPECT_FALSE(store().getBool("balance"));
    EXPECT_TRUE(store().getBool("balance", true));
    EXPECT_EQ(store().getInt("balance"), 0);
    EXPECT_EQ(store().getInt("balance", 1), 1);
    EXPECT_EQ(store().getString("balance"), "");
    EXPECT_EQ(store().getString("balance", "x"), "x");
}

TEST_F(KeyValueStoreTest, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
    storeSample();
    // Both changes exist in memory only. Reading 7 and no "pending" after the restart shows that
    // destroying the store does not flush it.
    store().setInt("currentLevel", 8);
    store().setString("pending", "lost");
    KeyValueStore& kv = restarted();
    expectSample(kv);
    EXPECT_FALSE(kv.hasKey("pending"));
}

TEST_F(KeyValueStoreTest, DeletedKeysStayDeleted) {
    storeSample();
    store().deleteKey("authToken");
    // Deleting a key that was never set has to be harmless and must not spoil the flush below.
    store().deleteKey("never-set");
    EXPECT_FALSE(store().hasKey("authToken"));
    ASSERT_TRUE(store().flush());
    EXPECT_FALSE(restarted().hasKey("authToken"));
    // The previous line already restarted the store, so this reads the reloaded instance and shows
    // that the other keys outlived the deletion.
    EXPECT_TRUE(store().hasKey("currentLevel"));
}

TEST_F(KeyValueStoreTest, SettingAnotherKindReplacesTheValueAndItsKind) {
    store().setInt("db_version", 1);
    store().setString("db_version", "12abc");
    store().setBool("flag", true);
    store().setInt("flag", 0);
    ASSERT_TRUE(store().flush());
    KeyValueStore& kv = restarted();
    EXPECT_EQ(kv.getString("db_version"), "12abc");
    // "12abc" is stored as text and converted on reading: the digits up to the first letter give
    // 12.
    EXPECT_EQ(kv.getInt("db_version"), 12) << "other kinds convert by their leading number";
    EXPECT_FALSE(kv.getBool("flag"));
    EXPECT_EQ(kv.getString("flag"), "0");
    // The getters convert between kinds and would hide a wrong element, so the file is parsed
    // directly to see which kind was really written.
    const eng::VariantMap onDisk = eng::PropertyList::read(storeFile());
    EXPECT_EQ(onDisk.at("db_version").type(), eng::VariantType::String);
    EXPECT_EQ(onDisk.at("flag").type(), eng::VariantType::Integer);
}

TEST_F(KeyValueStoreTest, FlushInterruptedBeforeTheRenameKeepsTheOldValues) {
    storeSample();
    // A crash during the next flush: the new text was being written to the temporary file and
    // never renamed over the store.
    store().setInt("currentLevel", 9);
    const std::string next = eng::PropertyList::serialise({{"currentLevel", eng::Variant(9)}});
    // Half a document cannot be parsed. Were the temporary file ever taken for the store, the
    // sample values checked next would be gone.
    ASSERT_TRUE(Files::instance().writeText(storeFile() + ".tmp", next.substr(0, next.size() / 2)));
    expectSample(restarted());

    store().setInt("currentLevel", 10);
    ASSERT_TRUE(store().flush()) << "a stray temporary file does not block the next flush";
    EXPECT_EQ(restarted().getInt("currentLevel"), 10);
    // A completed flush leaves no temporary file, not even the stray one planted above.
    EXPECT_FALSE(Files::instance().isFileExist(storeFile() + ".tmp"));
}

TEST(KeyValueStoreDamage, DamagedStoreIsSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
    };
    // A zero-length file counts as damage, not as a new store. The array case is well-formed but
    // has the wrong top element, and the last case puts a folder where the file belongs.
    const Case cases[] = {
        {"garbage", [](const std::string& p) { Files::instance().writeText(p, "\x01\x02 junk"); }},
        {"truncated",
         [](const std::string& p) { Files::instance().writeText(p, "<plist><dict><key>a"); }},
        {"empty", [](const std::string& p) { Files::instance().writeText(p, ""); }},
        {"not a dictionary",
         [](const std::string& p) { Files::instance().writeText(p, "<plist><array/></plist>"); }},
        {"unreadable (a folder)",
         [](const std::string& p) { Files::instance().createDirectory(p); }},
    };
    for (const Case& c : cases) {
        testing_support::ScopedWritableFolder folder;
        const std::string path = folder.folder().file("settings.plist");
        // The damage has to be in place before instance() loads the store. The capture starts
        // between the two, so the single line it counts comes from the load.
        c.damage(path);
        LogCapture capture;
        KeyValueStore& kv = KeyValueStore::instance();
        EXPECT_EQ(capture.lines().size(), 1u) << c.what;
        EXPECT_FALSE(kv.hasKey("a")) << c.what;
        // Both kinds are tested because the last case plants a folder, which has to be moved aside
        // just like a file.
        EXPECT_FALSE(Files::instance().isFileExist(path) ||
                     Files::instance().isDirectoryExist(path))
            << c.what;
        EXPECT_TRUE(Files::instance().isFileExist(path + ".corrupt") ||
                    Files::instance().isDirectoryExist(path + ".corrupt"))
            << c.what;

        // Starting empty is not enough: the recovered store must also take a value, write it and
        // give it back after a restart.
        kv.setInt("a", 1);
        EXPECT_TRUE(kv.flush()) << c.what;
        KeyValueStore::destroyInstance();
        EXPECT_EQ(KeyValueStore::instance().getInt("a"), 1) << c.what;
    }
}

TEST_F(KeyValueStoreTest, StoreFileIsOwnerOnlyWhateverTheUmaskOrTheOldMode) {
    ASSERT_TRUE(Files::instance().writeText(storeFile(), eng::PropertyList::serialise({})));
    ASSERT_EQ(chmod(storeFile().c_str(), 0644), 0);
    // With no umask the kernel strips no permission bits, so 0600 can only come from the store
    // itself. The umask belongs to the whole process; the check on flush is an EXPECT, which lets
    // the test run on to the line that restores it.
    mode_t saved = umask(0);
    store().setString("authToken", "secret");
    EXPECT_TRUE(store().flush());
    umask(saved);
    EXPECT_EQ(modeOf(storeFile()), 0600u);
}

TEST_F(KeyValueStoreTest, SettingTheSameValueAgainIsNoChange) {
    store().setInt("b", 2);
    ASSERT_TRUE(store().flush());
    // Removing the file makes a write visible: if the second flush wrote anything, the file would
    // be back.
    ASSERT_TRUE(Files::instance().removeFile(storeFile()));
    store().setInt("b", 2);
    EXPECT_TRUE(store().flush());
    EXPECT_FALSE(Files::instance().isFileExist(storeFile())) << "nothing was written";
}

TEST_F(KeyValueStoreTest, FailedFlushIsReportedAndRetriedLater) {
    store().setInt("currentLevel", 3);
    const std::string folder = writable_.folder().path();
    // Without its folder the store file cannot be created. rmdir succeeds on an empty folder only,
    // so this has to come before anything is written.
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    {
        LogCapture capture;
        EXPECT_FALSE(store().flush());
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    ASSERT_TRUE(Files::instance().createDirectory(folder));
    // The failed flush must leave the change pending. If it were marked as written, this call
    // would succeed without writing and the restart would not find 3.
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(restarted().getInt("currentLevel"), 3);
}

TEST_F(KeyValueStoreTest, TheFlushesOfAFrameAreWrittenOnceWhenItEnds) {
    storeSample();
    const std::string before = Files::instance().readText(storeFile());
    // Taken after storeSample(), whose own flush would otherwise be counted below.
    const eng::WaitCounters start = eng::mainThreadWaits();
    {
        eng::FrameScope frame;
        for (int i = 0; i < 22; ++i) {
            store().setInt("key" + std::to_string(i), i);
            EXPECT_TRUE(store().flush());
        }
        EXPECT_EQ(Files::instance().readText(storeFile()), before) << "nothing yet";
    }
    // Read after the scope has closed, because the one write happens as the frame ends. All 22
    // calls count as flushes, but only one as a write.
    const eng::WaitCounters spent = eng::mainThreadWaits() - start;
    EXPECT_EQ(spent.storeFlushes, 22);
    EXPECT_EQ(spent.storeWrites, 1);
    const eng::VariantMap onDisk = eng::PropertyList::read(storeFile());
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(onDisk.at("key" + std::to_string(i)).asInt(), i);
    expectSample(restarted());
}

TEST_F(KeyValueStoreTest, WhatTheDirectorsFrameFlushesIsOnDiskWhenTheFrameReturns) {
    eng::Director::instance().reset();
    // The posted work runs inside mainLoop(), within the director's own frame, so its two flushes
    // share one write. The reset calls on either side keep director state from passing between
    // tests.
    eng::MainThread::post([] {
        store().setString("authToken", "fresh");
        store().flush();
        store().setInt("currentLevel", 4);
        store().flush();
    });
    const eng::WaitCounters start = eng::mainThreadWaits();
    eng::Director::instance().mainLoop();
    EXPECT_EQ((eng::mainThreadWaits() - start).storeWrites, 1);
    const eng::VariantMap onDisk = eng::PropertyList::read(storeFile());
    EXPECT_EQ(onDisk.at("authToken").asString(), "fresh");
    EXPECT_EQ(onDisk.at("currentLevel").asInt(), 4);
    eng::Director::instance().reset();
}

TEST_F(KeyValueStoreTest, AWriteFailingAtTheFrameEndIsLoggedAndTheNextFlushReportsIt) {
    const std::string folder = writable_.folder().path();
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    LogCapture capture;
    {
        eng::FrameScope frame;
        store().setInt("currentLevel", 3);
        EXPECT_TRUE(store().flush()) << "written when the frame ends";
        EXPECT_TRUE(capture.lines().empty());
    }
    // The flush has already answered true, so the log line is the only sign of the failure at this
    // point.
    EXPECT_EQ(capture.count("KeyValueStore: cannot write " + storeFile()), 1);
    {
        eng::FrameScope frame;
        store().setInt("currentLevel", 4);
        // After a failed write the store stops deferring: the flush tries the disk at once and
        // returns the real result, even inside a frame. The log count is cumulative, hence 2.
        EXPECT_FALSE(store().flush()) << "a failing store answers each flush itself";
        EXPECT_EQ(capture.count("KeyValueStore: cannot write " + storeFile()), 2);
        ASSERT_TRUE(Files::instance().createDirectory(folder));
        EXPECT_TRUE(store().flush());
        EXPECT_EQ(eng::PropertyList::read(storeFile()).at("currentLevel").asInt(), 4)
            << "written at once";
        store().setInt("currentLevel", 5);
        EXPECT_TRUE(store().flush());
    }
    // Still the two failures from before: neither the write after the folder came back nor the one
    // for the value 5 logged anything.
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(restarted().getInt("currentLevel"), 5);
}

TEST_F(KeyValueStoreTest, ARestartWithinAFrameWritesTheFlushesItHasAnswered) {
    // The frame stays open until the test ends, so the restart has to write the promised flush
    // itself. It must write the values as they stood at that flush, 6 and not the later 7.
    eng::FrameScope frame;
    store().setInt("currentLevel", 6);
    ASSERT_TRUE(store().flush());
    store().setInt("currentLevel", 7);  // after the flush: gone with the store
    EXPECT_EQ(restarted().getInt("currentLevel"), 6);
}

}  // namespace
