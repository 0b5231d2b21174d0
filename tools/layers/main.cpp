// The include-direction check: reads a tree's quoted includes and fails on any that goes against
// the written-down layers.
#include <fstream>
#include <iostream>
#include <string>

#include "layers/IncludeCheck.h"
#include "layers/LayerRules.h"

namespace {

// Runs the check from the command line: the arguments become options, the rules file is parsed,
// and the tree is checked and reported on. Findings go to standard output and set exit status 0 or
// 1. Status 2 means that the check did not run, because of the arguments, an unreadable rules file
// or errors in it.
struct Options {
    std::string root;
    std::string rulesFile;  // "" for the tree's own tools/layers/layers.txt
    bool graph = false;
    bool valid = false;
};

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--graph") {
            options.graph = true;
        } else if (argument == "--rules" && i + 1 < argc) {
            // Takes the next argument as the file, even one that starts with dashes.
            options.rulesFile = argv[++i];
        } else if (options.root.empty() && argument.rfind("--", 0) != 0) {
            options.root = argument;
        } else {
            // An unknown option, a second root or a closing --rules without a file ends up here,
            // with `valid` still false.
            return options;
        }
    }
    // Set after the loop, so that an early return leaves the options invalid.
    options.valid = !options.root.empty();
    if (options.rulesFile.empty()) {
        options.rulesFile = options.root + "/tools/layers/layers.txt";
    }
    return options;
}

int report(const layers::TreeCheck& check, bool graph) {
    for (const layers::Violation& v : check.violations) {
        std::cout << v.file << ":" << v.line << ": includes " << v.included << " (" << v.toLayer
                  << "), which " << v.fromLayer << " may not include\n";
    }
    for (const std::string& file : check.unlayered) {
        std::cout << file << ": in no layer\n";
    }
    for (const std::string& exception : check.staleExceptions) {
        std::cout << "exception for an include that is gone: " << exception << "\n";
    }
    // The graph is extra output and has no effect on the exit status.
    if (graph) {
        for (const auto& [edge, count] : check.edges) {
            std::cout << edge.first << " -> " << edge.second << ": " << count << "\n";
        }
    }
    std::cout << check.files << " files, " << check.includes << " includes of the tree's own: "
              << (check.passed() ? "every one in its layers' directions" : "not as written down")
              << "\n";
    return check.passed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    if (!options.valid) {
        std::cerr << "usage: layers [--graph] [--rules FILE] ROOT\n"
                     "Checks the quoted includes of the C++ sources below ROOT against the layer\n"
                     "rules (by default ROOT/tools/layers/layers.txt); --graph also prints the\n"
                     "includes counted from layer to layer.\n";
        return 2;
    }
    std::ifstream in(options.rulesFile);
    if (!in) {
        std::cerr << "layers: cannot read " << options.rulesFile << "\n";
        return 2;
    }
    const layers::ParsedRules parsed = layers::parseRules(in);
    // Prints all the errors before giving up, so they can be mended in one go. Checking against
    // half-read rules would report includes that the lost lines allow.
    for (const std::string& error : parsed.errors) {
        std::cerr << options.rulesFile << ": " << error << "\n";
    }
    if (!parsed.errors.empty()) {
        return 2;
    }
    return report(layers::checkTree(options.root, parsed.rules), options.graph);
}
