// A test fixture with a fresh director, a virtual clock and a headless frame loop.
#pragma once

#include <gtest/gtest.h>

#include "engine/app/HeadlessLoop.h"

namespace eng {
class Scene;
}

namespace testing_support {

// The virtual clock starts at 2026-01-01 00:00:00 UTC (1767225600 s), time zone UTC. Each test
// gets a director with no scenes; a running scene is made by runScene().
class EngineTest : public ::testing::Test {
  protected:
    static constexpr long long kStartEpochSeconds = 1767225600;

    void SetUp() override;
    void TearDown() override;

    // Runs a new empty scene and steps one frame so that it is on stage.
    eng::Scene* runScene();
    void step(int frames = 1) { loop.steps(frames); }

    eng::HeadlessLoop loop;
};

}  // namespace testing_support
