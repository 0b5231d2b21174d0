// Parsing of the asset manifest's text format.
#include "assetgen/Manifest.h"

#include <fstream>
#include <map>
#include <sstream>

namespace assetgen {
namespace {

// Reads the manifest line by line: parseManifest splits the text into Line objects, the first
// field picks the kind of entry, and Line's readers turn the other fields into sizes, looks and
// sounds or throw a ManifestError carrying the line number. The tables here map the manifest's
// words to enum values. Order matters in one place: frame entries join the sheet added last, so a
// sheet has to come before its frames. Manifest::files then flattens the result into folder and
// name pairs.
const std::map<std::string, Style>& styleNames() {
    static const std::map<std::string, Style> names = {
        {"panel", Style::Panel},
        {"disc", Style::Disc},
        {"cloud", Style::Cloud},
        {"star", Style::Star},
        {"suit", Style::Suit},
        {"card-face", Style::CardFace},
        {"card-back", Style::CardBack},
        {"placeholder", Style::Placeholder},
        {"landscape", Style::Landscape},
        {"map", Style::Map},
        {"pattern", Style::Pattern},
        {"dots", Style::Dots},
        {"transparent", Style::Transparent},
        {"wheel", Style::Wheel},
        {"animation", Style::Animation},
        {"card", Style::Card},
        {"ring", Style::Ring},
        {"arrow", Style::Arrow},
        {"ship", Style::Ship},
        {"menu", Style::Menu},
        {"seascape", Style::Seascape},
        {"dial", Style::Dial},
    };
    return names;
}

const std::map<std::string, Voice>& voiceNames() {
    static const std::map<std::string, Voice> names = {
        {"click", Voice::Click},     {"thud", Voice::Thud},     {"chime", Voice::Chime},
        {"deal", Voice::Deal},       {"riffle", Voice::Riffle}, {"swoosh", Voice::Swoosh},
        {"fanfare", Voice::Fanfare}, {"lament", Voice::Lament}, {"hum", Voice::Hum},
        {"creak", Voice::Creak},     {"coins", Voice::Coins},   {"waves", Voice::Waves},
        {"tune", Voice::Tune},
    };
    return names;
}

const std::map<std::string, Scale>& scaleNames() {
    static const std::map<std::string, Scale> names = {
        {"major", Scale::Major},           {"minor", Scale::Minor},       {"dorian", Scale::Dorian},
        {"pentatonic", Scale::Pentatonic}, {"japanese", Scale::Japanese}, {"raga", Scale::Raga},
    };
    return names;
}

// The order of both lists fixes the order of cardFrameNames, and addFrames relies on it again when
// it labels cards by index, so the thirteen values and four suits must stay in step with the 13
// used there.
const char* const kValueWords[] = {"a", "2", "3",  "4", "5", "6", "7",
                                   "8", "9", "10", "j", "q", "k"};
const char* const kSuitWords[] = {"clubs", "diamonds", "spades", "hearts"};

// True when the whole text is a decimal int, which goes to `value`.
bool parseWhole(const std::string& text, int& value) {
    // stoi stops quietly at the first character it cannot use, so the count it consumed is
    // compared with the length: "12x" uses 2 of 3 characters and is refused, though value already
    // holds 12. Empty, non-numeric and overflowing text makes stoi throw, which becomes false.
    std::size_t used = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// One line split into blank-separated fields, with its number for error messages.
class Line {
  public:
    Line(const std::string& text, int number) : number_(number) {
        std::istringstream in(text);
        for (std::string field; in >> field;) {
            fields_.push_back(field);
        }
    }

    // Blank lines and lines whose first field starts with '#' both count as empty. Extraction with
    // >> never yields an empty field, so looking at character 0 is valid.
    bool empty() const { return fields_.empty() || fields_[0][0] == '#'; }
    std::size_t size() const { return fields_.size(); }
    const std::string& operator[](std::size_t i) const { return fields_.at(i); }

    [[noreturn]] void fail(const std::string& what) const {
        throw ManifestError("manifest line " + std::to_string(number_) + ": " + what);
    }

    // The count includes the keyword in field 0. Callers check it before reading fields, so a
    // short line is reported with its number instead of as the out_of_range that at() throws.
    void requireAtLeast(std::size_t count) const {
        if (fields_.size() < count) {
            fail("too few fields for \"" + fields_[0] + "\"");
        }
    }

    int integer(std::size_t i) const {
        int value = 0;
        if (!parseWhole((*this)[i], value)) {
            fail("not a number: " + (*this)[i]);
        }
        return value;
    }

    // "<width>x<height>", both whole and above 0.
    PixelSize size(std::size_t i) const {
        const std::string& text = (*this)[i];
        const std::size_t x = text.find('x');
        PixelSize size;
        // The text is cut at the first 'x', so "64x32" gives 64 and 32, while "64x32x2" leaves
        // "32x2" for the height, which parseWhole refuses.
        if (x == std::string::npos || !parseWhole(text.substr(0, x), size.width) ||
            !parseWhole(text.substr(x + 1), size.height) || size.width <= 0 || size.height <= 0) {
            fail("not a size: " + text);
        }
        return size;
    }

    // The style at field i, then an optional "#rrggbb" and the label (the remaining fields).
    Look look(std::size_t i) const {
        const auto found = styleNames().find((*this)[i]);
        if (found == styleNames().end()) {
            fail("unknown style: " + (*this)[i]);
        }
        Look look;
        look.style = found->second;
        std::size_t next = i + 1;
        // Only the field right after the style can be a colour; a later word starting with '#'
        // belongs to the label. "panel #ff8800 Play now" gives colour 0xff8800 and the label "Play
        // now", its words joined by single spaces.
        if (next < size() && fields_[next][0] == '#') {
            look.colour = colour(fields_[next]);
            look.hasColour = true;
            ++next;
        }
        for (; next < size(); ++next) {
            look.label += (look.label.empty() ? "" : " ") + fields_[next];
        }
        return look;
    }

    // The voice at field i and, when one follows, its scale.
    Sound sound(std::size_t i) const {
        Sound sound;
        sound.voice = named(voiceNames(), i, "voice");
        // Without a scale field the Sound keeps its default scale.
        if (i + 1 < size()) {
            sound.scale = named(scaleNames(), i + 1, "scale");
        }
        return sound;
    }

  private:
    template <class T>
    T named(const std::map<std::string, T>& names, std::size_t i, const std::string& what) const {
        const auto found = names.find((*this)[i]);
        if (found == names.end()) {
            fail("unknown " + what + ": " + (*this)[i]);
        }
        return found->second;
    }

    std::uint32_t colour(const std::string& text) const {
        // Seven characters are the '#' and six hex digits. Checking them first means stoul below
        // can neither throw nor stop early.
        if (text.size() != 7 ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            fail("not a colour: " + text);
        }
        return static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    }

    int number_;
    std::vector<std::string> fields_;
};

void addFrames(const Line& line, Sheet& sheet) {
    const std::string& kind = line[0];
    if (kind == "frame") {
        line.requireAtLeast(4);
        sheet.frames.push_back({line[1], line.size(2), line.look(3)});
    } else if (kind == "frames") {
        line.requireAtLeast(6);
        const std::string& format = line[1];
        if (format.find("%d") == std::string::npos) {
            line.fail("frame format without %d: " + format);
        }
        const int first = line.integer(2);
        const int last = line.integer(3);
        if (last < first) {
            line.fail("empty frame range");
        }
        // Both ends are included: "frames f%d.png 1 3 64x64 disc" adds f1.png, f2.png and f3.png,
        // alike but for the number kept in each look.
        for (int number = first; number <= last; ++number) {
            Look look = line.look(5);
            look.number = number;
            sheet.frames.push_back({formatNumbered(format, number), line.size(4), look});
        }
    } else {
        // The remaining kind is "cards", the only other one parseManifest passes here. One size
        // serves the whole deck.
        line.requireAtLeast(2);
        const PixelSize size = line.size(1);
        int index = 0;
        for (const std::string& name : cardFrameNames()) {
            Look look;
            look.style = Style::Card;
            look.label = std::string(kValueWords[index % 13]) + " " + kSuitWords[index / 13];
            sheet.frames.push_back({name, size, look});
            ++index;
        }
    }
}

void addSound(const Line& line, Manifest& manifest) {
    line.requireAtLeast(4);
    Sound sound = line.sound(3);
    sound.folder = line[1];
    sound.name = line[2];
    manifest.sounds.push_back(sound);
}

void addSounds(const Line& line, Manifest& manifest) {
    line.requireAtLeast(6);
    const int first = line.integer(3);
    const int last = line.integer(4);
    // Equal ends are allowed and give one sound; the name must hold %d so that each number gets
    // its own file name.
    if (line[2].find("%d") == std::string::npos || last < first) {
        line.fail("bad sound range");
    }
    for (int number = first; number <= last; ++number) {
        Sound sound = line.sound(5);
        sound.folder = line[1];
        sound.name = formatNumbered(line[2], number);
        sound.number = number;
        manifest.sounds.push_back(sound);
    }
}

// Looking at the last sheet is enough, because parseManifest calls this before every entry that is
// not a frame, and so before another sheet can be added.
void requireFrames(const Manifest& manifest) {
    if (!manifest.sheets.empty() && manifest.sheets.back().frames.empty()) {
        throw ManifestError("manifest: sheet without frames: " + manifest.sheets.back().name);
    }
}

}  // namespace

// Relies on the name ending in ".plist" with something before it, as parseManifest enforces:
// "cards.plist" becomes "cards.png".
std::string Sheet::pictureName() const {
    const std::string suffix = ".plist";
    return name.substr(0, name.size() - suffix.size()) + ".png";
}

// Files come grouped by kind, not in manifest order, and a sheet counts twice, once for its plist
// and once for its picture. Duplicates are kept.
std::vector<NamedFile> Manifest::files() const {
    std::vector<NamedFile> all;
    for (const Picture& picture : pictures) {
        all.push_back({picture.folder, picture.name});
    }
    for (const Sheet& sheet : sheets) {
        all.push_back({sheet.folder, sheet.name});
        all.push_back({sheet.folder, sheet.pictureName()});
    }
    for (const FontFile& font : fonts) {
        all.push_back({font.folder, font.name});
    }
    for (const Sound& sound : sounds) {
        all.push_back({sound.folder, sound.name});
    }
    all.insert(all.end(), databases.begin(), databases.end());
    return all;
}

Manifest parseManifest(std::istream& in) {
    Manifest manifest;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the text.
        const Line line(text, ++number);
        if (line.empty()) {
            continue;
        }
        const std::string& kind = line[0];
        // Frames may still follow after other entries and join the same sheet, provided that sheet
        // got its first frame before them; requireFrames below insists on that.
        if (kind == "frame" || kind == "frames" || kind == "cards") {
            if (manifest.sheets.empty()) {
                line.fail("frame before any sheet");
            }
            addFrames(line, manifest.sheets.back());
            continue;
        }
        requireFrames(manifest);
        if (kind == "picture") {
            line.requireAtLeast(5);
            manifest.pictures.push_back({line[1], line[2], line.size(3), line.look(4)});
        } else if (kind == "sheet") {
            line.requireAtLeast(3);
            const std::string& name = line[2];
            // The length test comes first: it keeps the subtraction from wrapping below zero and
            // refuses a bare ".plist".
            if (name.size() <= 6 || name.compare(name.size() - 6, 6, ".plist") != 0) {
                line.fail("sheet name not ending in .plist: " + name);
            }
            manifest.sheets.push_back({line[1], name, {}});
        } else if (kind == "font") {
            line.requireAtLeast(4);
            manifest.fonts.push_back({line[1], line[2], line[3]});
        } else if (kind == "sound") {
            addSound(line, manifest);
        } else if (kind == "sounds") {
            addSounds(line, manifest);
        } else if (kind == "database") {
            line.requireAtLeast(3);
            manifest.databases.push_back({line[1], line[2]});
        } else {
            line.fail("unknown entry: " + kind);
        }
    }
    // A sheet at the very end has no later entry to trigger the check.
    requireFrames(manifest);
    return manifest;
}

Manifest loadManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw ManifestError("cannot open the manifest " + path);
    }
    return parseManifest(in);
}

// Trailing slashes are dropped so that exactly one separates the parts: "img//" and "a.png" give
// "img/a.png". An empty folder gives "/a.png".
std::string assetPath(const std::string& folder, const std::string& name) {
    std::string path = folder;
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path + "/" + name;
}

std::vector<std::string> cardFrameNames() {
    std::vector<std::string> names;
    for (const char* suit : kSuitWords) {
        for (const char* value : kValueWords) {
            names.push_back(std::string(value) + "_" + suit + "@2x.png");
        }
    }
    return names;
}

std::string formatNumbered(const std::string& format, int number) {
    std::string text = format;
    // Plain text replacement, not printf: only the first %d is replaced, other percent signs stay,
    // and text without %d comes back unchanged. "rope%d.png" with 12 gives "rope12.png".
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) {
        text.replace(at, 2, std::to_string(number));
    }
    return text;
}

}  // namespace assetgen
