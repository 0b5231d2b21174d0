// assetgen: writes the packaged asset tree (pictures, sprite sheets, fonts, sounds and the
// database) under an asset root from the manifest.
//
// Usage: assetgen --manifest <manifest.txt> --root <asset root> --fonts <font source folder>
//                 --deals <the solver's catalogue table>
// The tree's top folders named by the manifest (for example <root>/assets) are replaced whole.
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "assetgen/DatabaseWriter.h"
#include "assetgen/DealCatalogue.h"
#include "assetgen/Manifest.h"
#include "assetgen/Painter.h"
#include "assetgen/PngWriter.h"
#include "assetgen/SheetWriter.h"
#include "assetgen/SoundSynth.h"
#include "assetgen/TextRenderer.h"
#include "assetgen/WavWriter.h"

namespace fs = std::filesystem;

namespace {

// Looked up in the --fonts folder for drawing labels, whether or not the manifest lists it among
// the fonts to package.
const char* const kLabelFont = "Dosis-SemiBold.otf";

std::map<std::string, std::string> readOptions(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) {
        options[argv[i]] = argv[i + 1];
    }
    for (const char* required : {"--manifest", "--root", "--fonts", "--deals"}) {
        if (options.count(required) == 0) {
            throw std::runtime_error(std::string("missing option ") + required);
        }
    }
    return options;
}

// Removes what an earlier run wrote, so that names dropped from the manifest do not linger.
void clearTree(const assetgen::Manifest& manifest, const fs::path& root) {
    std::set<std::string> tops;
    for (const assetgen::NamedFile& file : manifest.files()) {
        // Keeps the part before the first slash, so "assets/a" and "assets/b" both give one
        // "assets". Without a slash find returns npos and the whole folder name is taken.
        tops.insert(file.folder.substr(0, file.folder.find('/')));
    }
    for (const std::string& top : tops) {
        // A folder that does not exist is no error, so a first run passes through here too.
        fs::remove_all(root / top);
    }
}

// Creates the folder before returning the path, because writePng and copy_file do not create
// folders themselves.
fs::path placeOf(const fs::path& root, const std::string& folder, const std::string& name) {
    const fs::path path = root / assetgen::assetPath(folder, name);
    fs::create_directories(path.parent_path());
    return path;
}

// The map pictures stack from the highest number at the bottom of the road map up to 1.
std::map<std::string, float> mapStack(const assetgen::Manifest& manifest) {
    std::map<int, const assetgen::Picture*> byNumber;
    for (const auto& picture : manifest.pictures) {
        if (picture.look.style == assetgen::Style::Map)
            byNumber[std::stoi(picture.look.label)] = &picture;
    }
    std::map<std::string, float> bottoms;
    float bottom = 0;
    for (auto piece = byNumber.rbegin(); piece != byNumber.rend(); ++piece) {
        bottoms[piece->second->name] = bottom;
        bottom += static_cast<float>(piece->second->size.height);
    }
    return bottoms;
}

void generate(const assetgen::Manifest& manifest, const fs::path& root, const fs::path& fonts,
              const std::string& dealTable) {
    clearTree(manifest, root);
    assetgen::TextRenderer text((fonts / kLabelFont).string());
    assetgen::Painter painter(text);
    painter.setMapStack(mapStack(manifest));
    for (const auto& picture : manifest.pictures) {
        assetgen::writePng(painter.paint(picture.name, picture.size, picture.look),
                           placeOf(root, picture.folder, picture.name).string());
    }
    for (const auto& sheet : manifest.sheets) {
        assetgen::writeSheet(sheet, root.string(), painter);
    }
    for (const auto& font : manifest.fonts) {
        fs::copy_file(fonts / font.source, placeOf(root, font.folder, font.name),
                      fs::copy_options::overwrite_existing);
    }
    for (const auto& sound : manifest.sounds) {
        assetgen::writeWav(assetgen::synthesize(sound),
                           placeOf(root, sound.folder, sound.name).string());
    }
    for (const auto& database : manifest.databases) {
        assetgen::writeDatabase(placeOf(root, database.folder, database.name).string(),
                                assetgen::readDeals(dealTable), assetgen::makeLevelPrices());
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const auto options = readOptions(argc, argv);
        const assetgen::Manifest manifest = assetgen::loadManifest(options.at("--manifest"));
        generate(manifest, options.at("--root"), options.at("--fonts"), options.at("--deals"));
        std::cout << "assetgen: " << manifest.pictures.size() << " pictures, "
                  << manifest.sheets.size() << " sheets, " << manifest.fonts.size() << " fonts, "
                  << manifest.sounds.size() << " sounds, " << manifest.databases.size()
                  << " database under " << options.at("--root") << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "assetgen: " << error.what() << "\n";
        return 1;
    }
}
