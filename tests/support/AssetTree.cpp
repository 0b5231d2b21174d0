// The generated asset tree and the game's search paths for tests.
#include "support/AssetTree.h"

#include "AppDelegate.h"
#include "engine/platform/Files.h"

namespace testing_support {

// Supplies the build's asset paths, and a scoped guard that swaps the engine's resource root and
// search paths for the generated tree's and later puts the saved ones back.
std::string assetRoot() {
    std::string root = GAME_ASSET_ROOT;
    if (root.back() != '/') {
        root += '/';
    }
    return root;
}

std::string assetManifestPath() {
    return GAME_ASSET_MANIFEST;
}

// The initialisers save the old values before the body overwrites them.
ScopedAssetTree::ScopedAssetTree()
    : savedRoot_(eng::Files::instance().resourceRoot()),
      savedPaths_(eng::Files::instance().searchPaths()) {
    eng::Files::instance().setResourceRoot(assetRoot());
    eng::Files::instance().setSearchPaths(resourceSearchPaths());
}

ScopedAssetTree::~ScopedAssetTree() {
    eng::Files::instance().setResourceRoot(savedRoot_);
    eng::Files::instance().setSearchPaths(savedPaths_);
}

}  // namespace testing_support
