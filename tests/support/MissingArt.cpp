// Picks the lines of missing art out of a log capture.
#include "support/MissingArt.h"

namespace testing_support {
namespace {

const char* const kMissingArtFragments[] = {
    "no sprite frame named",
    "TextureCache: cannot",
    "no file named",
};

bool tellsOfMissingArt(const std::string& line) {
    for (const char* fragment : kMissingArtFragments) {
        if (line.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> missingArtLines(const LogCapture& log) {
    std::vector<std::string> missing;
    for (const std::string& line : log.lines()) {
        if (tellsOfMissingArt(line))
            missing.push_back(line);
    }
    return missing;
}

}  // namespace testing_support
