// The asset tree that the build generates, for tests that load packaged pictures, sheets, fonts
// or the database: its root, its manifest and a guard that points the engine's file utilities
// at it.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The folder holding the generated "assets" folder (the build folder), ending with "/".
std::string assetRoot();
// The manifest the tree was generated from.
std::string assetManifestPath();

// While it lives, the engine's file utilities resolve names in the generated tree through the
// game's search paths (`resourceSearchPaths()`); the earlier resource root and search paths
// come back afterwards.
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
