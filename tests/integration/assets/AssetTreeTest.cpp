// The generated asset tree: every manifest name resolves through the game's search paths to its
// own file, pictures have their sizes, and sheets hold every frame the screens ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "assetgen/Manifest.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Files.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "support/AssetTree.h"
#include "support/EngineTest.h"

namespace {

using assetgen::assetPath;
using testing_support::assetRoot;

// The manifest is parsed at the first call and then shared by every test in this program, so it is
// handed out as const.
const assetgen::Manifest& manifest() {
    static const assetgen::Manifest loaded =
        assetgen::loadManifest(testing_support::assetManifestPath());
    return loaded;
}

// The engine's caches load from the generated tree; each test starts and ends with them empty.
class AssetTreeTest : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        // Frames refer to textures, so the frame cache goes before the texture cache. Work queued
        // for the main thread is drained next, and the base class tears down last.
        eng::SpriteFrameCache::destroyInstance();
        eng::TextureCache::destroyInstance();
        eng::MainThread::drain();
        EngineTest::TearDown();
    }

    // Lets go of the textures and frames loaded so far, keeping memory small between sheets.
    static void dropLoaded() {
        // The order matters. Frames and autoreleased objects may still hold textures, so both have
        // to go before unused textures are looked for; otherwise those textures would stay loaded.
        // Frame and texture pointers fetched earlier must not be used after this.
        eng::SpriteFrameCache::instance().removeSpriteFrames();
        eng::AutoreleasePool::current().drain();
        eng::TextureCache::instance().removeUnusedTextures();
    }

    // The frame after the sheets it may come from were added to the cache, or null.
    static eng::SpriteFrame* frameFromSheets(const std::vector<std::string>& plists,
                                             const std::string& name) {
        // Frames stay in the cache between calls, so a name can also be answered by a sheet that
        // an earlier call added. Tests that need a clean lookup call dropLoaded first.
        for (const std::string& plist : plists) {
            eng::SpriteFrameCache::instance().addSpriteFramesWithFile(plist);
        }
        return eng::SpriteFrameCache::instance().getSpriteFrameByName(name);
    }

    // As a member, this is created before the test body and destroyed only after TearDown, so it
    // outlives the caches that load from the tree.
    testing_support::ScopedAssetTree tree_;
};

TEST_F(AssetTreeTest, EveryFolderIsASearchPath) {
    const auto& paths = resourceSearchPaths();
    for (const assetgen::NamedFile& entry : manifest().files()) {
        EXPECT_NE(std::find(paths.begin(), paths.end(), entry.folder), paths.end()) << entry.folder;
    }
}

TEST_F(AssetTreeTest, EveryNameResolvesToItsOwnFile) {
    for (const assetgen::NamedFile& file : manifest().files()) {
        const std::string found = eng::Files::instance().fullPathForFilename(file.name);
        // The lookup is by bare name across all search paths. If two folders held a file of the
        // same name, one of the two would resolve to the other's path and fail here, so names have
        // to be unique over the whole tree.
        EXPECT_EQ(found, assetRoot() + assetPath(file.folder, file.name)) << file.name;
        // Passing an error code keeps file_size from throwing on a file that is not there, so the
        // loop goes on to the remaining names.
        std::error_code error;
        EXPECT_GT(std::filesystem::file_size(found, error), 0u) << file.name;
    }
}

TEST_F(AssetTreeTest, PicturesLoadAsTexturesOfTheirSize) {
    for (const auto& picture : manifest().pictures) {
        const eng::Texture* texture = eng::TextureCache::instance().addImage(picture.name);
        ASSERT_NE(texture, nullptr) << picture.name;
        EXPECT_EQ(texture->getPixelsWide(), picture.size.width) << picture.name;
        EXPECT_EQ(texture->getPixelsHigh(), picture.size.height) << picture.name;
        // The texture is dropped after each picture, so memory holds one picture at a time and not
        // the whole tree.
        dropLoaded();
    }
}

TEST_F(AssetTreeTest, SheetsGiveEveryFrameAtItsSize) {
    for (const auto& sheet : manifest().sheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet.name);
        EXPECT_TRUE(eng::SpriteFrameCache::instance().isSheetLoaded(sheet.name)) << sheet.name;
        for (const auto& frame : sheet.frames) {
            const eng::SpriteFrame* loaded =
                eng::SpriteFrameCache::instance().getSpriteFrameByName(frame.name);
            ASSERT_NE(loaded, nullptr) << sheet.name << " lacks " << frame.name;
            EXPECT_EQ(loaded->getOriginalSize().width, frame.size.width) << frame.name;
            EXPECT_EQ(loaded->getOriginalSize().height, frame.size.height) << frame.name;
            // The sheet's picture must be loaded from the sheet's own folder, with the same base
            // name.
            EXPECT_EQ(loaded->getTexture()->getPath(),
                      assetRoot() + assetPath(sheet.folder, sheet.pictureName()));
        }
        // Besides saving memory, this stops a frame from one sheet from answering for a later
        // sheet that uses the same name but lacks the frame.
        dropLoaded();
    }
}

// A frame animation as the screens build it: frames named by the format for first to last,
// taken from the sheets whose base names (ending in ".") the screens load.
struct Animation {
    // The format holds one %d, which is replaced by the frame number without padding.
    std::string format;
    int first;
    // The last number is included, so 0 to 42 stands for 43 frames.
    int last;
    std::vector<std::string> sheetBases;
};

TEST_F(AssetTreeTest, AnimationsFindEveryFrameInTheirSheets) {
    // Numbering starts at 0 for some animations and at 1 for others, and a long one may be split
    // over several sheets. It does not matter which sheet holds which number, as long as together
    // they cover the range. The flamingo_1 sheets, for example, must give 0 to 81, which is 82
    // frames.
    const Animation animations[] = {
        {"loading_%d.png",
         0,
         42,
         {"loading/loading_0.", "loading/loading_1.", "loading/loading_2.", "loading/loading_3.",
          "loading/loading_4."}},
        {"coins_sequence_%d@2x.png", 0, 89, {"coins_sequence."}},
        {"ship_%d@2x.png", 1, 78, {"ship_0.", "ship_1."}},
        {"sparklingstars_%d.png", 1, 91, {"sparklingstars."}},
        {"clouds_%d@2x.png", 1, 6, {"login_clouds@2x."}},
        {"acropolis_trees_%d@2x.png", 0, 54, {"greece/athens/athens_trees@2x."}},
        {"thebes_horse_%d@2x.png",
         0,
         65,
         {"greece/thebes/horse/thebes_horse_0@2x.", "greece/thebes/horse/thebes_horse_1@2x."}},
        {"uk_cloud_%d@2x.png", 0, 68, {"uk/cloud/uk_cloud@2x."}},
        {"north_angle_animation_%d@2x.png",
         0,
         21,
         {"uk/north_angle/animation/north_angle_animation_0@2x.",
          "uk/north_angle/animation/north_angle_animation_1@2x."}},
        {"nairobi_giraffe_%d@2x.png",
         0,
         49,
         {"kenya/nairobi/giraffe_animation/nairobi_giraffe_0@2x.",
          "kenya/nairobi/giraffe_animation/nairobi_giraffe_1@2x."}},
        {"nairobi_leaves_%d@2x.png",
         0,
         149,
         {"kenya/nairobi/leaves_animation/nairobi_leaves_0@2x.",
          "kenya/nairobi/leaves_animation/nairobi_leaves_1@2x.",
          "kenya/nairobi/leaves_animation/nairobi_leaves_2@2x.",
          "kenya/nairobi/leaves_animation/nairobi_leaves_3@2x."}},
        {"flamingo_1_%d@2x.png",
         0,
         81,
         {"kenya/lake_nakuru/flamingo/flamingo_1_0@2x.",
          "kenya/lake_nakuru/flamingo/flamingo_1_1@2x."}},
        {"flamingo_2_%d@2x.png",
         0,
         127,
         {"kenya/lake_nakuru/flamingo/flamingo_2_0@2x.",
          "kenya/lake_nakuru/flamingo/flamingo_2_1@2x."}},
        {"flamingo_3_%d@2x.png", 0, 82, {"kenya/lake_nakuru/flamingo/flamingo_3@2x."}},
    };
    for (const Animation& animation : animations) {
        std::vector<std::string> plists;
        for (const std::string& base : animation.sheetBases) {
            // The loading screen asks for base + "png" first, then adds base + "plist".
            EXPECT_TRUE(eng::Files::instance().isFileExist(base + "png")) << base;
            plists.push_back(base + "plist");
        }
        // A missing frame is reported without ending the loop, so one run lists every gap in the
        // sequence.
        for (int number = animation.first; number <= animation.last; ++number) {
            const std::string name = assetgen::formatNumbered(animation.format, number);
            EXPECT_NE(frameFromSheets(plists, name), nullptr) << "no frame " << name;
        }
        // Each animation must be complete from its own sheets, so nothing loaded for this one may
        // be left for the next.
        dropLoaded();
    }
}

TEST_F(AssetTreeTest, CardSheetsHoldTheFiftyTwoCardsByName) {
    const std::vector<std::string> cards = assetgen::cardFrameNames();
    ASSERT_EQ(std::set<std::string>(cards.begin(), cards.end()).size(), 52u);
    EXPECT_EQ(cards.front(), "a_clubs@2x.png");
    for (const char* country : {"greece", "uk", "india", "japan", "kenya"}) {
        const std::string sheet = std::string("cards/") + country + "/" + country + "_cards.plist";
        for (const char* card : {"a_clubs@2x.png", "10_diamonds@2x.png", "q_hearts@2x.png",
                                 "k_spades@2x.png", "j_hearts@2x.png", "2_spades@2x.png"}) {
            const eng::SpriteFrame* frame = frameFromSheets({sheet}, card);
            ASSERT_NE(frame, nullptr) << sheet << " lacks " << card;
            // The picture sits in a card of 160 x 240 below the value and the suit icon.
            EXPECT_LE(frame->getOriginalSize().width, 160);
            EXPECT_LE(frame->getOriginalSize().height, 190);
        }
        dropLoaded();
    }
}

TEST_F(AssetTreeTest, LayoutSizes) {
    // Card views show their pictures at half size. The board's geometry holds the seven columns
    // (10 apart) in its 645 units from x = w + 221, and the strips sit 240 units up and 70 in:
    // the board fits the 960-unit design only with cards of 80 x 120.
    for (const char* name : {"card_bg@2x.png", "card_bg_filled@2x.png", "opac_back@2x.png",
                             "cards/uk/london_card_bg_filled@2x.png"}) {
        const eng::Texture* card = eng::TextureCache::instance().addImage(name);
        ASSERT_NE(card, nullptr) << name;
        EXPECT_EQ(card->getContentSize(), eng::Size(160, 240)) << name;
        const float width = card->getContentSize().width / 2;
        EXPECT_LE(7 * width + 6 * 10, 645) << name;
        EXPECT_LE(width + 221 + 645, 960) << name << ": the last column lies in the window";
    }
    // The six map pictures stack to the map's 3256 units at the design width, and the second
    // starts 1239 units up.
    int mapHeight = 0;
    for (int number = 6; number >= 1; --number) {
        const eng::Texture* map = eng::TextureCache::instance().addImage(
            "quindle_map_bg_" + std::to_string(number) + ".pvr.ccz");
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getPixelsWide(), 960);
        if (number == 6) {
            EXPECT_EQ(map->getPixelsHigh(), 1239);
        }
        mapHeight += map->getPixelsHigh();
    }
    EXPECT_EQ(mapHeight, 3256);
}

TEST_F(AssetTreeTest, SoundsListTheTracksTheGamePlays) {
    std::set<std::string> sounds;
    for (const auto& sound : manifest().sounds) {
        sounds.insert(sound.name);
    }
    for (const char* name :
         {"button_click.mp4", "shuffle.mp4", "loading_sound.mp4", "win/win_sound_2.mp4",
          "lose/lose_sound_3.mp4", "sound/ship_moves.mp4",
          "sound/roadmap_sound/roadmap_music_2.mp4", "sound/game_sounds/uk/uk_sound_3.mp4",
          "sound/game_sounds/india/india_sound_7.mp4"}) {
        // In a set a name counts 0 or 1, so this checks that the track is listed, not how often.
        // Names include their subfolder.
        EXPECT_EQ(sounds.count(name), 1u) << name;
    }
    int tracks = 0;
    for (const std::string& name : sounds) {
        // A search that may only start at position 0 is a test for the prefix, so game_sounds
        // anywhere else in a name does not count.
        tracks += name.rfind("sound/game_sounds/", 0) == 0 ? 1 : 0;
    }
    // One term for each group of game tracks, 32 in all. Adding or removing a track in the
    // manifest means changing its term here.
    EXPECT_EQ(tracks, 6 + 6 + 7 + 7 + 6);
}

}  // namespace
