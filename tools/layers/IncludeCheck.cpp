// Reading a tree's includes and judging each against the layers.
#include "layers/IncludeCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace layers {

namespace fs = std::filesystem;

namespace {

// Checks that the source files of a tree include each other only as the layer rules allow. The
// tree is listed once, and that list serves both as the files to read and as the targets an
// include can resolve to, so system headers and other outside files drop out. Each file's quoted
// includes are resolved, mapped to layers and counted, and either accepted, excused by an
// exception or recorded as violations. Exceptions that excused nothing can be told only after
// every file has been read.
bool isSource(const fs::path& file) {
    static const std::set<std::string> extensions = {".h", ".hpp", ".cpp", ".cc"};
    return extensions.count(file.extension().string()) != 0;
}

// Hidden folders, the skipped ones and build trees (wherever they were made).
bool isSkipped(const fs::path& folder, const std::string& path, const Rules& rules) {
    // `path` is relative to the root with forward slashes and must equal a skipped entry exactly.
    // The root itself is never tested, only folders below it.
    return folder.filename().string().front() == '.' ||
           std::find(rules.skipped.begin(), rules.skipped.end(), path) != rules.skipped.end() ||
           fs::exists(folder / "CMakeCache.txt");
}

// The tree's source files by their path from the root, sorted.
std::set<std::string> sourceFiles(const fs::path& root, const Rules& rules) {
    std::set<std::string> files;
    for (auto entry = fs::recursive_directory_iterator(root);
         entry != fs::recursive_directory_iterator(); ++entry) {
        const std::string path = fs::relative(entry->path(), root).generic_string();
        if (entry->is_directory() && isSkipped(entry->path(), path, rules)) {
            // Keeps the iterator from entering the folder, so this has to happen before the loop
            // advances it.
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file() && isSource(entry->path())) {
            files.insert(path);
        }
    }
    return files;
}

// The file of the tree that an include names, or "" when it names none of them.
std::string resolve(const std::string& includer, const std::string& included,
                    const std::set<std::string>& files, const Rules& rules) {
    // The includer's own folder comes first, then the search roots in their order, and the first
    // match wins, as in a compiler's search for quoted includes.
    std::vector<fs::path> bases = {fs::path(includer).parent_path()};
    for (const std::string& searchRoot : rules.searchRoots) {
        bases.emplace_back(searchRoot);
    }
    for (const fs::path& base : bases) {
        // Listed paths contain no "..", so the candidate must be normalised to match:
        // "../core/A.h" included from "src/ui/B.cpp" becomes "src/core/A.h".
        const std::string candidate = (base / included).lexically_normal().generic_string();
        if (files.count(candidate) != 0) {
            return candidate;
        }
    }
    return "";
}

// Exceptions name the resolved path of the included file, not the text between the quotes.
bool isException(const Rules& rules, const std::string& file, const std::string& included) {
    const auto found = rules.exceptions.find(file);
    return found != rules.exceptions.end() && found->second.count(included) != 0;
}

// Good for one run: run() moves the result out. It keeps a reference to the rules, which must
// outlive it.
class TreeChecker {
  public:
    TreeChecker(const std::string& root, const Rules& rules)
        : root_(root), rules_(rules), files_(sourceFiles(root_, rules)) {}

    TreeCheck run() {
        for (const std::string& file : files_) {
            checkFile(file);
        }
        for (const auto& [file, includedFiles] : rules_.exceptions) {
            for (const std::string& included : includedFiles) {
                // An exception for an include within one layer also ends up here, since
                // checkInclude() returns before looking at exceptions.
                if (usedExceptions_.count({file, included}) == 0) {
                    result_.staleExceptions.push_back(file + " -> " + included);
                }
            }
        }
        return std::move(result_);
    }

  private:
    void checkFile(const std::string& file) {
        ++result_.files;
        const Layer* from = layerOf(rules_, file);
        if (from == nullptr) {
            result_.unlayered.push_back(file);
            return;
        }
        std::ifstream source(root_ / file);
        for (const Include& include : quotedIncludes(source)) {
            const std::string included = resolve(file, include.path, files_, rules_);
            if (!included.empty()) {
                checkInclude(file, *from, include.line, included);
            }
        }
    }

    void checkInclude(const std::string& file, const Layer& from, int line,
                      const std::string& included) {
        // Counts includes that resolve to a file of the tree, those within one layer too.
        ++result_.includes;
        // A file of no layer is reported as such, not at each include of it.
        const Layer* to = layerOf(rules_, included);
        // Layers are compared by address, so layerOf() has to return pointers into the rules, not
        // to copies.
        if (to == &from || to == nullptr) {
            return;
        }
        // Counted before judging, so the edges contain excused and forbidden includes as well.
        ++result_.edges[{from.name, to->name}];
        // Asked before the layer rule, so an exception counts as used even where the layers would
        // allow the include anyway.
        if (isException(rules_, file, included)) {
            usedExceptions_.insert({file, included});
        } else if (from.mayInclude.count(to->name) == 0) {
            result_.violations.push_back(Violation{file, line, included, from.name, to->name});
        }
    }

    // Must stay declared before `files_`, whose initialiser reads it; members are initialised in
    // declaration order.
    fs::path root_;
    const Rules& rules_;
    std::set<std::string> files_;
    std::set<std::pair<std::string, std::string>> usedExceptions_;
    TreeCheck result_;
};

}  // namespace

std::vector<Include> quotedIncludes(std::istream& source) {
    // Anchored at the line's start, so an include behind "//" does not match, while spaces around
    // the "#" do. Conditional blocks are not evaluated: an include inside an #if counts whatever
    // the condition.
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> includes;
    int number = 0;
    for (std::string line; std::getline(source, line);) {
        ++number;
        std::smatch match;
        if (std::regex_search(line, match, includeLine)) {
            includes.push_back(Include{number, match[1].str()});
        }
    }
    return includes;
}

TreeCheck checkTree(const std::string& root, const Rules& rules) {
    return TreeChecker(root, rules).run();
}

}  // namespace layers
