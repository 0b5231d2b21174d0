// A test fixture for the managers that keep rows in the database and talk to the backend: the
// database fixture plus a loopback backend that the request layer is pointed at.
#pragma once

#include <functional>
#include <optional>

#include "support/DatabaseTest.h"
#include "support/TestBackend.h"

namespace testing_support {

class BackendDatabaseTest : public DatabaseTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A completion that records its result in `outcome`.
    std::function<void(bool)> recordOutcome();
    // Pumps the main thread until the completion has run (20 s of real time at most); false
    // when it never ran.
    bool waitForOutcome();

    TestBackend backend;
    std::optional<bool> outcome;
};

}  // namespace testing_support
