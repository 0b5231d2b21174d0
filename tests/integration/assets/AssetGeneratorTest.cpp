// The asset generator: a second run gives the build's tree byte for byte, and malformed manifest
// lines are refused with their line number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "assetgen/Manifest.h"
#include "support/AssetTree.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Every file under `folder` by its relative path, with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    // Keys are relative to the folder, so trees under different roots can be compared path by
    // path.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Directories are passed over, so a folder without files leaves no trace in the result.
        if (entry.is_regular_file()) {
            // Binary mode keeps the bytes as stored, which a byte-for-byte comparison needs.
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), folder).string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

TEST(AssetGenerator, SecondRunWritesTheSameBytes) {
    testing_support::TempDir root;
    // Each path is quoted so that a space in it does not split the argument. Only standard output
    // is discarded; the generator's error messages still reach the test log.
    const std::string command = std::string("\"") + GAME_ASSETGEN + "\" --manifest \"" +
                                testing_support::assetManifestPath() + "\" --root \"" +
                                root.path() + "\" --fonts \"" + GAME_DOSIS_FONT_DIR +
                                "\" --deals \"" + GAME_DEAL_TABLE + "\" > /dev/null";
    // A failed run stops the test here, as comparing a partial tree would only bury the cause.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto built = filesUnder(testing_support::assetRoot() + "assets");
    const auto again = filesUnder(root.file("assets"));
    // Equal counts, together with every built path being found below, mean that neither tree has a
    // file the other lacks.
    ASSERT_EQ(built.size(), again.size());
    for (const auto& [path, bytes] : built) {
        const auto other = again.find(path);
        ASSERT_NE(other, again.end()) << path;
        // Compared inside EXPECT_TRUE so that a mismatch prints the path and not the whole
        // contents of two binary files.
        EXPECT_TRUE(other->second == bytes) << path << " differs";
    }
}

TEST(AssetManifest, RefusesMalformedLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"picture assets a.png 10x10 shiny\n", "line 1: unknown style: shiny"},
        {"picture assets a.png 10by10 panel\n", "line 1: not a size: 10by10"},
        {"picture assets a.png 0x10 panel\n", "line 1: not a size: 0x10"},
        {"picture assets a.png 10x10px panel\n", "line 1: not a size: 10x10px"},
        {"sheet assets s.plist\n  frames f%d.png 1 two 4x4 panel\n", "line 2: not a number: two"},
        {"picture assets a.png 10x10 panel #12345\n", "line 1: not a colour: #12345"},
        {"picture assets a.png\n", "line 1: too few fields"},
        {"# comment\n\n  frame a.png 4x4 panel\n", "line 3: frame before any sheet"},
        {"sheet assets s.plist\nsheet assets t.plist\n  cards 4x4\n",
         "sheet without frames: s.plist"},
        {"sheet assets s.png\n", "line 1: sheet name not ending in .plist"},
        {"sheet assets s.plist\n  frames f.png 0 3 4x4 panel\n", "line 2: frame format without %d"},
        {"sheet assets s.plist\n  frames f%d.png 3 2 4x4 panel\n", "line 2: empty frame range"},
        {"texture assets a.png\n", "line 1: unknown entry: texture"},
        {"sound assets a.mp4 kazoo\n", "line 1: unknown voice: kazoo"},
        {"sounds assets t%d.mp4 1 2 tune lydian\n", "line 1: unknown scale: lydian"},
        {"sound assets a.mp4\n", "line 1: too few fields"},
    };
    for (const auto& [text, message] : cases) {
        std::istringstream in(text);
        try {
            assetgen::parseManifest(in);
            // Non-fatal, so the remaining cases are still tried after one is wrongly accepted.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const assetgen::ManifestError& error) {
            // A substring search, so the message may carry more text around the expected part.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                << error.what() << " for " << text;
        }
    }
}

TEST(AssetManifest, ExpandsFrameRangesAndCards) {
    std::istringstream in(
        "sheet assets/a s.plist\n"
        "  frames f_%d@2x.png 3 5 8x6 animation #102030\n"
        "  frame  g.png 4x4 star label words\n"
        "sheet assets/b cards/c.plist\n"
        "  cards 20x30\n");
    const assetgen::Manifest manifest = assetgen::parseManifest(in);
    ASSERT_EQ(manifest.sheets.size(), 2u);
    const auto& frames = manifest.sheets[0].frames;
    // Both ends of a range are included: 3 to 5 gives three frames, and the single frame line
    // makes four.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].name, "f_3@2x.png");
    EXPECT_EQ(frames[2].name, "f_5@2x.png");
    // A frame keeps the number from the range that went into its name, not its index in the sheet,
    // which is 2 here.
    EXPECT_EQ(frames[2].look.number, 5);
    EXPECT_EQ(frames[2].look.colour, 0x102030u);
    // The label takes all the words left after the style, not just the first.
    EXPECT_EQ(frames[3].look.label, "label words");
    // The picture's name is the sheet's with .plist replaced by .png, and it keeps the subfolder
    // "cards/".
    EXPECT_EQ(manifest.sheets[1].pictureName(), "cards/c.png");
    // The one "cards" line stands for a whole deck, each frame labelled with the words of its
    // card's name.
    ASSERT_EQ(manifest.sheets[1].frames.size(), 52u);
    EXPECT_EQ(manifest.sheets[1].frames[0].name, "a_clubs@2x.png");
    EXPECT_EQ(manifest.sheets[1].frames[0].look.label, "a clubs");
    EXPECT_EQ(manifest.sheets[1].frames[51].name, "k_hearts@2x.png");
    // A folder that already ends in a slash does not get a second one.
    EXPECT_EQ(assetgen::assetPath("assets/london/", "x.png"), "assets/london/x.png");
}

TEST(AssetManifest, ExpandsSoundRanges) {
    std::istringstream in(
        "sound  assets/s  c.mp4  click\n"
        "sounds assets    t/t_%d.mp4  2 3  tune  raga\n");
    const assetgen::Manifest manifest = assetgen::parseManifest(in);
    // One click plus the tunes numbered 2 and 3. The count is fatal because the checks below index
    // up to 2.
    ASSERT_EQ(manifest.sounds.size(), 3u);
    EXPECT_EQ(manifest.sounds[0].voice, assetgen::Voice::Click);
    // The click line names no scale, so this is the default.
    EXPECT_EQ(manifest.sounds[0].scale, assetgen::Scale::Major);
    EXPECT_EQ(manifest.sounds[2].name, "t/t_3.mp4");
    EXPECT_EQ(manifest.sounds[2].number, 3);
    EXPECT_EQ(manifest.sounds[2].voice, assetgen::Voice::Tune);
    EXPECT_EQ(manifest.sounds[2].scale, assetgen::Scale::Raga);
    // The manifest has neither pictures nor sheets, so this shows that files() lists sounds too,
    // the last one at the end.
    EXPECT_EQ(manifest.files().back().name, "t/t_3.mp4");
}

}  // namespace
