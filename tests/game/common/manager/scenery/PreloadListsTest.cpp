// The pictures and sheets each city has preloaded: the lists' shape, their edge cases, and
// that they name art that exists and that the city's scenery uses.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SceneryTest.h"
#include "engine/platform/Files.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Sprite.h"
#include "model/World.h"

namespace scenery_test {
namespace {

using Lists = GameBGAnimationManager::FileLists;

const std::vector<std::string> kNone;

// Each row is compared whole, so order and repeats count as well as names: Manchester (7) must
// list its cloud three times. Levels -1, 25 and 1000 lie outside 0 to 24 and must give two empty
// lists.
TEST(PreloadLists, EdgeCasesOfTheTable) {
    const std::vector<std::string> india = {"india/common_images/india_common_images."};
    struct Case {
        int level;
        std::vector<std::string> pictures;
        std::vector<std::string> sheets;
    };
    const Case cases[] = {
        {7,
         {"uk/manchester/manchester@2x.png", "uk/manchester/manchester_wheel@2x.png",
          "uk/manchester/manchester_cloud@2x.png", "uk/manchester/manchester_cloud@2x.png",
          "uk/manchester/manchester_cloud@2x.png"},
         kNone},
        {10, kNone, india},
        {11, kNone, india},
        {12, kNone, india},
        {13, kNone, india},
        {14, kNone, india},
        {16,
         {"japan/kamakura/kamakura@2x.png", "japan/japan_sun@2x.png", "japan/japan_cloud@2x.png"},
         kNone},
        {20,
         {"kenya/nairobi/nairobi@2x.png"},
         {"kenya/nairobi/giraffe_animation/nairobi_giraffe_0@2x.",
          "kenya/nairobi/giraffe_animation/nairobi_giraffe_1@2x.",
          "kenya/nairobi/leaves_animation/nairobi_leaves_0@2x.",
          "kenya/nairobi/leaves_animation/nairobi_leaves_1@2x.",
          "kenya/nairobi/leaves_animation/nairobi_leaves_2@2x.",
          "kenya/nairobi/leaves_animation/nairobi_leaves_3@2x."}},
        {22,
         {"kenya/lake_nakuru/lake_nakuru@2x.png"},
         {"kenya/lake_nakuru/flamingo/flamingo_1_0@2x.",
          "kenya/lake_nakuru/flamingo/flamingo_1_1@2x.",
          "kenya/lake_nakuru/flamingo/flamingo_2_0@2x.",
          "kenya/lake_nakuru/flamingo/flamingo_2_1@2x.",
          "kenya/lake_nakuru/flamingo/flamingo_3@2x."}},
        {-1, kNone, kNone},
        {25, kNone, kNone},
        {1000, kNone, kNone},
    };
    // The outer list has a fixed order, pictures at index 0 and sheet bases at index 1; the other
    // tests here index it the same way.
    for (const Case& c : cases) {
        EXPECT_EQ(fileListsFor(c.level), Lists({c.pictures, c.sheets})) << c.level;
    }
    // A null point still has to give both inner lists, each empty, so a caller can index 0 and 1
    // without checking the size.
    EXPECT_EQ(GameBGAnimationManager::getInstance()->getFileListsForRoadmapPoint(nullptr),
              Lists({kNone, kNone}));
}

// The loop indexes both rows by level, so they need an entry for each level below
// world::kCityCount. A change to a city's lists must be matched here; level 7, for example, counts
// 5 pictures because repeats are included.
TEST(PreloadLists, EveryCityListsSomethingInTheCountsOfItsRow) {
    // Pictures and sheets per level, 0 to 24.
    const int pictures[] = {2, 2, 1, 2, 2, 2, 1, 5, 1, 1, 0, 0, 0,
                            0, 0, 2, 3, 3, 3, 2, 1, 2, 1, 4, 3};
    const int sheets[] = {1, 0, 2, 0, 0, 0, 0, 0, 1, 3, 1, 1, 1,
                          1, 1, 0, 0, 0, 0, 0, 6, 0, 5, 0, 0};
    for (int level = 0; level < world::kCityCount; ++level) {
        const Lists lists = fileListsFor(level);
        // Stops the test before lists[0] and lists[1] are read from a list of another size.
        ASSERT_EQ(lists.size(), 2u);
        EXPECT_EQ(static_cast<int>(lists[0].size()), pictures[level]) << level;
        EXPECT_EQ(static_cast<int>(lists[1].size()), sheets[level]) << level;
        EXPECT_FALSE(lists[0].empty() && lists[1].empty()) << level;
    }
}

// GoogleTest wants one fixture class per suite, and PreloadLists already uses plain TEST, so the
// tests that need SceneryTest get a suite name of their own.
class PreloadArtTest : public SceneryTest {};

TEST_F(PreloadArtTest, ListedArtExistsInTheAssetTree) {
    for (int level = 0; level < world::kCityCount; ++level) {
        const Lists lists = fileListsFor(level);
        for (const std::string& picture : lists[0]) {
            EXPECT_TRUE(eng::Files::instance().isFileExist(picture)) << picture;
        }
        for (const std::string& base : lists[1]) {
            // A sheet is listed as a base ending in a dot, to which "png" and "plist" are
            // appended: "india_common_images." stands for two files, and both must exist.
            ASSERT_EQ(base.back(), '.') << base;
            EXPECT_TRUE(eng::Files::instance().isFileExist(base + "png")) << base;
            EXPECT_TRUE(eng::Files::instance().isFileExist(base + "plist")) << base;
        }
    }
}

TEST_F(PreloadArtTest, ListedPicturesAreDrawnByTheirCity) {
    for (int level = 0; level < world::kCityCount; ++level) {
        SCOPED_TRACE(level);
        // Without this, sprites of the previous city would still be on the layer and their
        // pictures would count as drawn by this one.
        clearLayerAndCaches();
        build(level);
        std::set<std::string> drawn;
        for (const eng::Node* child : layer_->getChildren()) {
            const auto* sprite = static_cast<const eng::Sprite*>(child);
            // Sprites showing a sheet's frame are left out, since only whole pictures are compared
            // with lists[0]; the null check guards getPath().
            if (sprite->getTexture() != nullptr && sprite->getSpriteFrame() == nullptr) {
                drawn.insert(sprite->getTexture()->getPath());
            }
        }
        const Lists lists = fileListsFor(level);
        for (const std::string& picture : lists[0]) {
            // Kamakura preloads a sun that its moon-lit scenery never shows.
            const bool unused = level == 16 && picture == "japan/japan_sun@2x.png";
            // The set holds a path once however many sprites show it, so the count is 0 or 1. The
            // 0 for Kamakura's sun is asserted too: drawing it would fail here.
            EXPECT_EQ(drawn.count(pathOf(picture)), unused ? 0u : 1u) << picture;
        }
    }
}

}  // namespace
}  // namespace scenery_test
