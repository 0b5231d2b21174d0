// The asset manifest: every packaged picture, sprite sheet, font, sound and database file, parsed
// from the text format documented at the top of manifest.txt.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// How a picture or a frame is drawn.
enum class Style {
    Panel,
    Disc,
    Cloud,
    Star,
    Suit,
    CardFace,
    CardBack,
    Placeholder,
    Landscape,
    Map,
    Pattern,
    Dots,
    Transparent,
    Wheel,
    Animation,
    Card,
    Ring,
    Arrow,
    Ship,
    Menu,
    Seascape,
    Dial,
};

struct Look {
    Style style = Style::Panel;
    bool hasColour = false;
    std::uint32_t colour = 0;  // 0xRRGGBB, used when hasColour
    std::string label;         // drawn by the styles that show text; the suit word for Suit
    int number = -1;           // the frame number of a numbered frame, else -1
};

struct Frame {
    std::string name;
    PixelSize size;
    Look look;
};

struct Picture {
    std::string folder;  // a resource search path, for example "assets/gameboard"
    std::string name;    // the name the game asks for, relative to the folder
    PixelSize size;
    Look look;
};

struct Sheet {
    std::string folder;
    std::string name;  // the property list's name, ending in ".plist"
    std::vector<Frame> frames;

    // The sheet picture's name: the property list's name with ".png" for ".plist".
    std::string pictureName() const;
};

struct FontFile {
    std::string folder;
    std::string name;
    std::string source;  // the file to copy, inside the font source folder
};

struct NamedFile {
    std::string folder;
    std::string name;
};

// What a generated sound sounds like.
enum class Voice {
    Click,    // a short tick
    Thud,     // a card laid down
    Chime,    // a card laid on its foundation
    Deal,     // three cards slid off the deck
    Riffle,   // a deck shuffled, one second that loops
    Swoosh,   // the waste turned back into the stock
    Fanfare,  // a rising phrase
    Lament,   // a falling phrase
    Hum,      // a soft pulsing tone that loops
    Creak,    // wood creaking, looping
    Coins,    // two bright pings
    Waves,    // the sea under a sailing ship
    Tune,     // a melody that loops, in a scale
};

enum class Scale { Major, Minor, Dorian, Pentatonic, Japanese, Raga };

struct Sound {
    std::string folder;
    std::string name;
    Voice voice = Voice::Click;
    Scale scale = Scale::Major;  // of a tune
    int number = 0;              // of a numbered sound: varies its tune
};

struct Manifest {
    std::vector<Picture> pictures;
    std::vector<Sheet> sheets;
    std::vector<FontFile> fonts;
    std::vector<Sound> sounds;
    std::vector<NamedFile> databases;

    // Every file of the tree: the pictures, each sheet's property list and picture, the fonts,
    // the sounds and the databases.
    std::vector<NamedFile> files() const;
};

// A line the parser cannot read; what() names the line number and the fault.
class ManifestError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses the manifest text. Throws ManifestError on an unknown entry, style, voice or scale, a
// malformed size, colour or range, a frame line before any sheet, or a sheet without frames.
Manifest parseManifest(std::istream& in);
// Reads and parses the file at `path`; throws ManifestError also when it cannot be opened.
Manifest loadManifest(const std::string& path);

// The file's path under the asset root: the folder (a trailing "/" dropped), "/", the name.
std::string assetPath(const std::string& folder, const std::string& name);

// The 52 card frame names "<value>_<suit>@2x.png" (a, 2 to 10, j, q, k; clubs, diamonds, spades,
// hearts), suit by suit.
std::vector<std::string> cardFrameNames();

// `format` with its one "%d" replaced by `number`.
std::string formatNumbered(const std::string& format, int number);

}  // namespace assetgen
