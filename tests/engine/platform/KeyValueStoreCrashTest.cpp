// The key-value store killed (SIGKILL) at any moment while frame after frame flushes it: the file
// the next launch reads holds every key from one and the same frame, and never an older one
// than the last frame that had ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/base/FrameScope.h"
#include "engine/platform/KeyValueStore.h"
#include "support/KilledChild.h"
#include "support/TempDir.h"

namespace {

using eng::KeyValueStore;

constexpr int kKeys = 22;  // as many flushes in a frame as the login's completion makes
constexpr int kRounds = 12;

std::string keyName(int k) {
    return "key" + std::to_string(k);
}

// In the child: frame after frame, sets every key to the frame's number with a flush after each,
// and once the frame has ended reports its number on `report`. Killed, never returns.
[[noreturn]] void flushFramesUntilKilled(int report) {
    KeyValueStore& store = KeyValueStore::instance();
    for (int frame = 1;; ++frame) {
        {
            eng::FrameScope scope;
            for (int k = 0; k < kKeys; ++k) {
                store.setInt(keyName(k), frame);
                store.flush();
            }
        }
        if (::write(report, &frame, sizeof frame) != sizeof frame)
            ::_exit(1);
    }
}

class KeyValueStoreCrashTest : public testing_support::WritableFolderTest {};

TEST_F(KeyValueStoreCrashTest, KilledAtAnyMomentTheFileHoldsOneWholeFrameNoOlderThanTheLastEnded) {
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int last = testing_support::killWhileItWorks(
            flushFramesUntilKilled, 1 + round % 3,
            static_cast<unsigned>(round * 173 % 1500));  // a different moment each round
        ASSERT_GE(last, 1);

        KeyValueStore::destroyInstance();  // the next launch
        KeyValueStore& store = KeyValueStore::instance();
        const int frame = store.getInt(keyName(0));
        EXPECT_GE(frame, last) << "a frame that had ended is on disk";
        EXPECT_LE(frame, last + 1);
        for (int k = 1; k < kKeys; ++k)
            EXPECT_EQ(store.getInt(keyName(k)), frame) << keyName(k);
    }
}

}  // namespace
