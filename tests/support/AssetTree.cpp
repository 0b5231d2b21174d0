// The generated asset tree and the game's search paths for tests.
#include "support/AssetTree.h"

#include "engine/platform/Files.h"

namespace testing_support {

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

const std::vector<std::string>& gameSearchPaths() {
    static const std::vector<std::string> paths = {
        "assets",
        "assets/vexa",
        "assets/vexa/fonts",
        "assets/dialog",
        "assets/dialog/stars_sequence",
        "assets/dialog/sublevels",
        "assets/fonts",
        "assets/gameboard",
        "assets/gameboard/japan-for-tests",
        "assets/london/",
        "assets/london/cards",
        "assets/menu/",
        "assets/menu/main/",
        "assets/menu/main/wheel",
        "assets/menu/main/dots",
        "assets/roadmap",
        "assets/roadmap/roadmap_background_parts",
        "assets/roadmap/clouds_sequence_1",
        "assets/roadmap/clouds_sequence_2",
        "assets/roadmap/coins_sequence",
        "assets/roadmap/ship_sequence",
        "assets/sound",
        "assets/start_screen",
        "assets/start_screen/path",
        "assets/start_screen/path/path_plist",
    };
    return paths;
}

ScopedAssetTree::ScopedAssetTree()
    : savedRoot_(eng::Files::instance().resourceRoot()),
      savedPaths_(eng::Files::instance().searchPaths()) {
    eng::Files::instance().setResourceRoot(assetRoot());
    eng::Files::instance().setSearchPaths(gameSearchPaths());
}

ScopedAssetTree::~ScopedAssetTree() {
    eng::Files::instance().setResourceRoot(savedRoot_);
    eng::Files::instance().setSearchPaths(savedPaths_);
}

}  // namespace testing_support
