// A game scene with its top bar, built as the road map's game start builds it.
#pragma once

#include "support/GameSceneTest.h"

class MenuLayer;

namespace testing_support {

class TopBarGameTest : public GameSceneTest {
  protected:
    void TearDown() override;

    // The bar first (a fresh score manager, along the top edge, 40 high, z 2, its components
    // built), then the play layer for the sub-level of `point` linked to it, 50 units down at
    // z 1; the scene is pushed over the road map and run until the dealing has finished.
    GameLayer* startGameWithTopBar(int point, int subLevel);

    MenuLayer* bar = nullptr;

  private:
    RoadmapPoint* point_ = nullptr;
};

}  // namespace testing_support
