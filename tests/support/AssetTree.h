// The asset tree that the build generates, for tests that load packaged pictures, sheets, fonts
// or the database: its root, the game's resource search paths and a guard that points the
// engine's file utilities at it.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The folder holding the generated "assets" folder (the build folder), ending with "/".
std::string assetRoot();
// The manifest the tree was generated from.
std::string assetManifestPath();

// The game's 25 resource search paths, in the order the start-up registers them.
const std::vector<std::string>& gameSearchPaths();

// While it lives, the engine's file utilities resolve names in the generated tree through the
// game's search paths; the earlier resource root and search paths come back afterwards.
class ScopedAssetTree {
  public:
    ScopedAssetTree();
    ~ScopedAssetTree();
    ScopedAssetTree(const ScopedAssetTree&) = delete;
    ScopedAssetTree& operator=(const ScopedAssetTree&) = delete;

  private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

}  // namespace testing_support
