// A play-layer stand-in on a running scene, the generated asset tree and the virtual clock, for
// the city background tests.
#pragma once

#include <string>

#include "common/manager/ui/GameBGAnimationManager.h"
#include "engine/scene/Layer.h"
#include "support/AssetTree.h"
#include "support/EngineTest.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace scenery_test {

// The window is 960 x 640 design units.
constexpr float kWidth = 960;
constexpr float kHeight = 640;

// The city's preload lists, asked for with a point of that level.
GameBGAnimationManager::FileLists fileListsFor(int level);

class SceneryTest : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the city's preload pictures and sheets into the caches, as the loading screen does
    // before a game starts.
    void preload(int level);
    // Empties the layer (its own actions stopped too) and both caches, for the next city.
    void clearLayerAndCaches();
    // Builds the city on the layer.
    void build(int level);
    // Moves the virtual clock on by `seconds`, one frame of `frame` seconds at a time.
    void run(double seconds, double frame = 1.0 / 60);

    // The `nth` child (in drawing order) showing the picture file, or null.
    eng::Sprite* spriteShowing(const std::string& picture, int nth = 0) const;
    // The full path the picture resolves to in the asset tree.
    static std::string pathOf(const std::string& picture);

    testing_support::ScopedAssetTree tree_;
    eng::Layer* layer_ = nullptr;
};

}  // namespace scenery_test
