// Checking the quoted includes of a source tree against its layer rules.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "layers/LayerRules.h"

namespace layers {

// One `#include "..."` line of a file.
struct Include {
    int line = 0;
    std::string path;  // as written between the quotes
};

// The quoted includes of a source text, in order.
std::vector<Include> quotedIncludes(std::istream& source);

// An include of a file of the tree that its layer may not include.
struct Violation {
    std::string file;
    int line = 0;
    std::string included;  // the included file's path from the root
    std::string fromLayer;
    std::string toLayer;
};

struct TreeCheck {
    int files = 0;
    int includes = 0;  // includes of the tree's own files
    std::vector<Violation> violations;
    std::vector<std::string> unlayered;  // source files of no layer
    // Exceptions naming an include that no longer exists: "file -> included".
    std::vector<std::string> staleExceptions;
    // Includes from one layer into another, counted: (from, to) -> includes.
    std::map<std::pair<std::string, std::string>, int> edges;

    bool passed() const {
        return violations.empty() && unlayered.empty() && staleExceptions.empty();
    }
};

// Reads every C++ source file (.h, .hpp, .cpp, .cc) below `root`, except in hidden, skipped and
// build folders (those holding a CMakeCache.txt), and checks each quoted include that names a file
// of the tree: looked up from the including file's folder first, then from each search root.
TreeCheck checkTree(const std::string& root, const Rules& rules);

}  // namespace layers
