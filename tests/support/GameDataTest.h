// A test fixture for the game's data services on the virtual clock: the engine fixture with a
// fresh writable folder, the generated asset tree and database, fresh progress and, on request,
// a loopback backend.
#pragma once

#include <functional>
#include <optional>

#include "support/AssetTree.h"
#include "support/DatabaseTest.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace testing_support {

// Each test starts with an empty key-value store, its own copy of the packaged database and
// a level manager made afresh (so a fresh install is a fresh install). Count rows with
// countRows (support/DatabaseTest.h).
class GameDataTest : public EngineTest {
  protected:
    GameDataTest();
    ~GameDataTest() override;
    void TearDown() override;

    // Starts `backend` and points the request layer at it.
    void startBackend();
    // A completion that records its result in `outcome`.
    std::function<void(bool)> recordOutcome();
    // Pumps the main thread until the completion has run (20 s of real time at most); false
    // when it never ran.
    bool waitForOutcome();

    ScopedWritableFolder writable_;
    ScopedAssetTree assets_;
    TestBackend backend;
    std::optional<bool> outcome;
};

}  // namespace testing_support
