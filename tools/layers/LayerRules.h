// The written-down layers of the source tree: which folders make up each layer and which layers
// each may include.
#pragma once

#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

// A set of source files and the layers whose files they may include (their own always).
struct Layer {
    std::string name;
    // Folders (every file below), files, or "folder/*" (the files directly in the folder).
    std::vector<std::string> paths;
    std::set<std::string> mayInclude;
};

struct Rules {
    // Where a quoted include is looked up after the including file's own folder, in order;
    // "." is the tree's root.
    std::vector<std::string> searchRoots;
    // Folders left out of the check (build trees).
    std::vector<std::string> skipped;
    std::vector<Layer> layers;
    // One include allowed by design against its layers' directions: including file -> included
    // files.
    std::map<std::string, std::set<std::string>> exceptions;
};

struct ParsedRules {
    Rules rules;
    std::vector<std::string> errors;  // "line N: what is wrong"
};

// Reads the rules, one directive a line ("#" starts a comment):
//   search DIR...          the search roots
//   skip DIR...            folders not checked
//   group NAME LAYER...    a name for several layers, usable wherever a layer is
//   layer NAME PATH...     a layer's files (a path may also extend an earlier layer of that name)
//   may NAME LAYER...      NAME's files may include these layers' files
//   except FILE INCLUDED   the one include of FILE allowed by design
// Every name a `may` line gives must be a layer or a group defined above it.
ParsedRules parseRules(std::istream& in);

// The layer of a file given by its path from the root: the layer with the longest matching path,
// or null when none matches.
const Layer* layerOf(const Rules& rules, const std::string& file);

}  // namespace layers
