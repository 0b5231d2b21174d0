// The generated asset tree: every manifest name resolves through the game's search paths to its
// own file, pictures have their sizes, and sheets hold every frame the screens ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "assetgen/Manifest.h"
#include "engine/platform/Files.h"
#include "engine/platform/PropertyList.h"
#include "support/AssetTree.h"

namespace {

using assetgen::assetPath;
using assetgen::PixelSize;
using testing_support::assetRoot;

const assetgen::Manifest& manifest() {
    static const assetgen::Manifest loaded =
        assetgen::loadManifest(testing_support::assetManifestPath());
    return loaded;
}

// The size in the PNG header, or 0 x 0 when the file is not a PNG.
PixelSize pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || !std::equal(signature, signature + 8, header) ||
        std::string(header + 12, header + 16) != "IHDR") {
        return {};
    }
    auto word = [&header](int at) {
        return static_cast<int>(std::uint32_t{header[at]} << 24 |
                                std::uint32_t{header[at + 1]} << 16 |
                                std::uint32_t{header[at + 2]} << 8 | header[at + 3]);
    };
    return {word(16), word(20)};
}

class AssetTreeTest : public ::testing::Test {
  protected:
    testing_support::ScopedAssetTree tree_;
};

TEST_F(AssetTreeTest, EveryFolderIsASearchPath) {
    const auto& paths = resourceSearchPaths();
    std::vector<assetgen::NamedFile> entries = manifest().files();
    entries.insert(entries.end(), manifest().sounds.begin(), manifest().sounds.end());
    for (const assetgen::NamedFile& entry : entries) {
        EXPECT_NE(std::find(paths.begin(), paths.end(), entry.folder), paths.end()) << entry.folder;
    }
}

TEST_F(AssetTreeTest, EveryNameResolvesToItsOwnFile) {
    for (const assetgen::NamedFile& file : manifest().files()) {
        const std::string found = eng::Files::instance().fullPathForFilename(file.name);
        EXPECT_EQ(found, assetRoot() + assetPath(file.folder, file.name)) << file.name;
        std::error_code error;
        EXPECT_GT(std::filesystem::file_size(found, error), 0u) << file.name;
    }
}

TEST_F(AssetTreeTest, PicturesArePngsOfTheirSize) {
    for (const auto& picture : manifest().pictures) {
        const PixelSize size = pngSize(assetRoot() + assetPath(picture.folder, picture.name));
        EXPECT_EQ(size.width, picture.size.width) << picture.name;
        EXPECT_EQ(size.height, picture.size.height) << picture.name;
    }
}

TEST_F(AssetTreeTest, SheetsHoldEveryFrameInsideTheirPicture) {
    for (const auto& sheet : manifest().sheets) {
        const std::string plistPath = assetRoot() + assetPath(sheet.folder, sheet.name);
        const eng::VariantMap plist = eng::PropertyList::read(plistPath);
        ASSERT_EQ(plist.count("texture"), 1u) << sheet.name;
        const std::string texture = plist.at("texture").asString();
        EXPECT_EQ(texture, std::filesystem::path(sheet.pictureName()).filename().string());
        const PixelSize picture =
            pngSize((std::filesystem::path(plistPath).parent_path() / texture).string());
        ASSERT_EQ(plist.count("frames"), 1u) << sheet.name;
        const eng::VariantMap& frames = plist.at("frames").asMap();
        EXPECT_EQ(frames.size(), sheet.frames.size()) << sheet.name;
        for (const auto& frame : sheet.frames) {
            ASSERT_EQ(frames.count(frame.name), 1u) << sheet.name << " lacks " << frame.name;
            const eng::VariantMap& rect = frames.at(frame.name).asMap();
            const int x = rect.at("x").asInt();
            const int y = rect.at("y").asInt();
            EXPECT_EQ(rect.at("width").asInt(), frame.size.width) << frame.name;
            EXPECT_EQ(rect.at("height").asInt(), frame.size.height) << frame.name;
            EXPECT_TRUE(x >= 0 && y >= 0 && x + frame.size.width <= picture.width &&
                        y + frame.size.height <= picture.height)
                << frame.name << " lies outside " << texture;
        }
    }
}

// A frame animation as the screens build it: frames named by the format for first to last,
// taken from the sheets whose base names (ending in ".") the screens load.
struct Animation {
    std::string format;
    int first;
    int last;
    std::vector<std::string> sheetBases;
};

TEST_F(AssetTreeTest, AnimationsFindEveryFrameInTheirSheets) {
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
        std::set<std::string> frames;
        for (const std::string& base : animation.sheetBases) {
            EXPECT_TRUE(eng::Files::instance().isFileExist(base + "png")) << base;
            const eng::VariantMap plist =
                eng::PropertyList::read(eng::Files::instance().fullPathForFilename(base + "plist"));
            for (const auto& entry :
                 plist.count("frames") ? plist.at("frames").asMap() : eng::VariantMap{}) {
                frames.insert(entry.first);
            }
        }
        for (int number = animation.first; number <= animation.last; ++number) {
            const std::string name = assetgen::formatNumbered(animation.format, number);
            EXPECT_EQ(frames.count(name), 1u) << "no frame " << name;
        }
    }
}

TEST_F(AssetTreeTest, CardSheetsHoldTheFiftyTwoCardsByName) {
    const std::vector<std::string> expected = assetgen::cardFrameNames();
    ASSERT_EQ(std::set<std::string>(expected.begin(), expected.end()).size(), 52u);
    for (const char* country : {"greece", "uk", "india", "japan", "kenya"}) {
        const std::string name = std::string("cards/") + country + "/" + country + "_cards.plist";
        const eng::VariantMap plist =
            eng::PropertyList::read(eng::Files::instance().fullPathForFilename(name));
        ASSERT_EQ(plist.count("frames"), 1u) << name;
        const eng::VariantMap& frames = plist.at("frames").asMap();
        EXPECT_EQ(frames.size(), 52u) << name;
        for (const char* card : {"a_clubs@2x.png", "10_diamonds@2x.png", "q_hearts@2x.png",
                                 "k_spades@2x.png", "j_hearts@2x.png", "2_spades@2x.png"}) {
            EXPECT_EQ(frames.count(card), 1u) << name << " lacks " << card;
        }
    }
}

TEST_F(AssetTreeTest, LayoutSizes) {
    EXPECT_EQ(pngSize(eng::Files::instance().fullPathForFilename("card_bg@2x.png")).width, 200);
    EXPECT_EQ(pngSize(eng::Files::instance().fullPathForFilename("card_bg@2x.png")).height, 280);
    // The six map pictures stack to the map's 3256 units at the design width, and the second
    // starts 1239 units up.
    int mapHeight = 0;
    for (int number = 1; number <= 6; ++number) {
        const PixelSize size = pngSize(eng::Files::instance().fullPathForFilename(
            "quindle_map_bg_" + std::to_string(number) + ".pvr.ccz"));
        EXPECT_EQ(size.width, 960);
        mapHeight += size.height;
    }
    EXPECT_EQ(mapHeight, 3256);
    EXPECT_EQ(
        pngSize(eng::Files::instance().fullPathForFilename("quindle_map_bg_6.pvr.ccz")).height,
        1239);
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
        EXPECT_EQ(sounds.count(name), 1u) << name;
    }
    int tracks = 0;
    for (const std::string& name : sounds) {
        tracks += name.rfind("sound/game_sounds/", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(tracks, 6 + 6 + 7 + 7 + 6);
}

}  // namespace
