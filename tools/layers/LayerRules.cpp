// Reading the layer rules and finding a file's layer.
#include "layers/LayerRules.h"

#include <sstream>
#include <utility>

namespace layers {

namespace {

// Turns the text of a rules file into a Rules value and finds the layer a given file belongs to.
// The reader goes through the lines once, cuts each into words and acts on the first of them,
// adding to a single result. A bad line adds a numbered error and reading goes on, so one run
// reports the mistakes of the whole text. Group names are replaced by their layers during reading,
// and the later lookup needs nothing but the finished rules.
std::vector<std::string> wordsOf(const std::string& line) {
    // Without a "#", find gives npos and substr keeps the whole line. "layer ui src/ui # views"
    // gives the words layer, ui and src/ui.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

class RulesReader {
  public:
    ParsedRules read(std::istream& in) {
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::vector<std::string> words = wordsOf(line);
            if (!words.empty()) {
                apply(words, number);
            }
        }
        // Moving the result out leaves the reader spent, so a reader serves for one read.
        return std::move(parsed_);
    }

  private:
    void apply(const std::vector<std::string>& words, int number) {
        const std::string& directive = words[0];
        const std::vector<std::string> arguments(words.begin() + 1, words.end());
        // These two lists may be given no folders, so they come before the test that demands a
        // name.
        if (directive == "search") {
            append(parsed_.rules.searchRoots, arguments);
        } else if (directive == "skip") {
            append(parsed_.rules.skipped, arguments);
        } else if (arguments.empty()) {
            fail(number, "\"" + directive + "\" needs a name");
        } else if (directive == "layer") {
            append(layerNamed(arguments[0]).paths, rest(arguments));
        } else if (directive == "group") {
            // A repeated group replaces the earlier set, while a repeated layer adds paths. May
            // lines already read keep the layers they were given.
            groups_[arguments[0]] = expand(rest(arguments), number);
        } else if (directive == "may") {
            allow(arguments, number);
        } else if (directive == "except" && arguments.size() == 2) {
            parsed_.rules.exceptions[arguments[0]].insert(arguments[1]);
        } else {
            fail(number, "cannot read \"" + directive + "\" with these arguments");
        }
    }

    void allow(const std::vector<std::string>& arguments, int number) {
        // Tested first because layerNamed would otherwise create a layer out of a misspelt name.
        if (!hasLayer(arguments[0])) {
            fail(number, "\"" + arguments[0] + "\" is no layer");
            return;
        }
        for (const std::string& name : expand(rest(arguments), number)) {
            layerNamed(arguments[0]).mayInclude.insert(name);
        }
    }

    // The layers that names (of layers or groups) stand for.
    std::set<std::string> expand(const std::vector<std::string>& names, int number) {
        std::set<std::string> result;
        for (const std::string& name : names) {
            // A group wins over a layer of the same name. Its set already holds layer names, so
            // groups built from groups need no recursion.
            if (groups_.count(name) != 0) {
                result.insert(groups_[name].begin(), groups_[name].end());
            } else if (hasLayer(name)) {
                result.insert(name);
            } else {
                fail(number, "\"" + name + "\" is no layer or group defined above");
            }
        }
        return result;
    }

    bool hasLayer(const std::string& name) const {
        for (const Layer& layer : parsed_.rules.layers) {
            if (layer.name == name) {
                return true;
            }
        }
        return false;
    }

    // Finds the layer or adds an empty one. Adding a layer may move the vector's elements, so the
    // reference must be used before the next addition.
    Layer& layerNamed(const std::string& name) {
        for (Layer& layer : parsed_.rules.layers) {
            if (layer.name == name) {
                return layer;
            }
        }
        parsed_.rules.layers.push_back(Layer{name, {}, {}});
        return parsed_.rules.layers.back();
    }

    static std::vector<std::string> rest(const std::vector<std::string>& words) {
        return std::vector<std::string>(words.begin() + 1, words.end());
    }

    static void append(std::vector<std::string>& to, const std::vector<std::string>& words) {
        to.insert(to.end(), words.begin(), words.end());
    }

    void fail(int number, const std::string& message) {
        parsed_.errors.push_back("line " + std::to_string(number) + ": " + message);
    }

    ParsedRules parsed_;
    std::map<std::string, std::set<std::string>> groups_;
};

// How much of `file` the path covers (its length), or 0 when it does not cover it.
std::size_t matchLength(const std::string& path, const std::string& file) {
    const bool directOnly = path.size() >= 2 && path.compare(path.size() - 2, 2, "/*") == 0;
    const std::string folder = directOnly ? path.substr(0, path.size() - 1) : path + "/";
    if (file == path) {
        return path.size();
    }
    if (file.compare(0, folder.size(), folder) != 0) {
        return 0;
    }
    const bool inSubfolder = file.find('/', folder.size()) != std::string::npos;
    return directOnly && inSubfolder ? 0 : folder.size();
}

}  // namespace

ParsedRules parseRules(std::istream& in) {
    return RulesReader().read(in);
}

// The result points into `rules`, which must outlive it and keep its layers unchanged.
const Layer* layerOf(const Rules& rules, const std::string& file) {
    const Layer* best = nullptr;
    std::size_t bestLength = 0;
    for (const Layer& layer : rules.layers) {
        for (const std::string& path : layer.paths) {
            const std::size_t length = matchLength(path, file);
            // On equal lengths the layer listed first keeps the file, and a length of 0 cannot
            // win. With "src" and "src/ui", the file src/ui/a.h scores 4 and 7, so the second
            // wins.
            if (length > bestLength) {
                best = &layer;
                bestLength = length;
            }
        }
    }
    return best;
}

}  // namespace layers
