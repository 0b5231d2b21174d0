// The include-direction check: the project's own rules refuse the forbidden directions, the rules
// reader reports what it cannot read, and the command fails once a forbidden include is added.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "layers/IncludeCheck.h"
#include "layers/LayerRules.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an exception, because a failed stream is
// already at its end for the iterator.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The parse check is an EXPECT because gtest's ASSERT macros need a function that returns void. A
// test with faulty rules text is therefore marked as failed but still runs on with whatever rules
// were read.
layers::Rules rulesFrom(const std::string& text) {
    std::istringstream in(text);
    const layers::ParsedRules parsed = layers::parseRules(in);
    EXPECT_EQ(parsed.errors, std::vector<std::string>{});
    return parsed.rules;
}

// LAYER_RULES is used as a path, so the cases below run on that rules file itself. Changing a
// direction there can fail them with the checker untouched.
layers::Rules projectRules() {
    return rulesFrom(contentsOf(LAYER_RULES));
}

// A small tree of source files, each given by its path and text.
class SourceTree {
  public:
    // Writing a path a second time replaces the whole file. The unnamed stream closes at the end
    // of its statement, so the text is on disk before the next call reads the tree.
    void write(const std::string& path, const std::string& text) const {
        const fs::path file = fs::path(folder_.path()) / path;
        // An output stream does not create missing folders. For a file directly under the root the
        // parent is the root itself, and creating an existing folder is no error.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Callers append relative paths straight to this, as in root() + "rules.txt", so it has to end
    // with a separator.
    std::string root() const { return folder_.path(); }

  private:
    testing_support::TempDir folder_;
};

// One file of each layer that the forbidden directions name, each including only what it may.
void writeLayeredFiles(const SourceTree& tree) {
    // These texts must hold no forbidden include, since the parameterised test expects zero
    // violations before it adds its own. Each ends with a newline, so an appended include starts
    // on a line of its own.
    tree.write("engine/scene/Node.h", "#pragma once\n#include \"engine/base/Object.h\"\n");
    tree.write("engine/base/Object.h", "#pragma once\n");
    tree.write("Classes/model/Stage.h", "#pragma once\n#include \"engine/base/Object.h\"\n");
    // The path is written as the sources write it, without the leading Classes folder, so the
    // checker has to look it up through its search folders.
    tree.write("Classes/view/CardView.h", "#pragma once\n#include \"model/Stage.h\"\n");
    tree.write("Classes/controller/Scenes/GameLayer.h",
               "#pragma once\n#include \"view/CardView.h\"\n#include \"engine/scene/Node.h\"\n");
    tree.write("host/HostRoad.h", "#pragma once\n#include \"controller/Scenes/GameLayer.h\"\n");
    tree.write("tests/support/EngineTest.h", "#pragma once\n#include \"engine/scene/Node.h\"\n");
}

struct ForbiddenCase {
    const char* file;      // a file of the tree, which gets one more include
    const char* included;  // as the include line writes it
    const char* resolved;  // the included file's path from the root
    const char* fromLayer;
    const char* toLayer;
};

class ForbiddenIncludeTest : public ::testing::TestWithParam<ForbiddenCase> {};

// Only a file's own include lines may count. When Object.h gains CardView.h, Stage.h reaches the
// view through Object.h, a direction that is forbidden in another case, yet a single violation is
// expected. Several cases also close an include cycle, such as Stage.h with CardView.h.
TEST_P(ForbiddenIncludeTest, IsTheOneViolationOfTheProjectsRules) {
    const ForbiddenCase& forbidden = GetParam();
    SourceTree tree;
    writeLayeredFiles(tree);
    const layers::Rules rules = projectRules();
    // A zero here shows that the violation found later comes from the appended line and not from
    // the tree as written.
    EXPECT_EQ(layers::checkTree(tree.root(), rules).violations.size(), 0u);

    // Append mode keeps the includes the file already has. The stream is closed by the end of the
    // statement, before the tree is checked again.
    std::ofstream(tree.root() + forbidden.file, std::ios::app)
        << "#include \"" << forbidden.included << "\"\n";
    const layers::TreeCheck check = layers::checkTree(tree.root(), rules);
    // This has to stop the test, as reading violations[0] from an empty list would be undefined.
    ASSERT_EQ(check.violations.size(), 1u);
    const layers::Violation& violation = check.violations[0];
    EXPECT_EQ(violation.file, forbidden.file);
    EXPECT_EQ(violation.included, forbidden.resolved);
    EXPECT_EQ(violation.fromLayer, forbidden.fromLayer);
    EXPECT_EQ(violation.toLayer, forbidden.toLayer);
    EXPECT_FALSE(check.passed());
}

// The included paths cover different ways of lookup. From engine/base,
// "../../Classes/view/CardView.h" climbs two folders to the root and comes down again, while
// "HostRoad.h" is found by its bare name in host. Both must be reported by their path from the
// root.
INSTANTIATE_TEST_SUITE_P(
    Directions, ForbiddenIncludeTest,
    ::testing::Values(ForbiddenCase{"engine/scene/Node.h", "Classes/model/Stage.h",
                                    "Classes/model/Stage.h", "scene", "model"},
                      ForbiddenCase{"engine/base/Object.h", "../../Classes/view/CardView.h",
                                    "Classes/view/CardView.h", "base", "view"},
                      ForbiddenCase{"Classes/model/Stage.h", "controller/Scenes/GameLayer.h",
                                    "Classes/controller/Scenes/GameLayer.h", "model", "controller"},
                      ForbiddenCase{"Classes/model/Stage.h", "view/CardView.h",
                                    "Classes/view/CardView.h", "model", "view"},
                      ForbiddenCase{"Classes/view/CardView.h", "HostRoad.h", "host/HostRoad.h",
                                    "view", "host"},
                      ForbiddenCase{"Classes/controller/Scenes/GameLayer.h", "support/EngineTest.h",
                                    "tests/support/EngineTest.h", "controller", "test-support"}));

TEST(IncludeCheck, ReadsQuotedIncludesWithTheirLinesAndLeavesAngledOnesOut) {
    std::istringstream source(
        "// a file\n#include <vector>\n#include \"a/B.h\"\n  #  include \"C.h\"  // why\n");
    const std::vector<layers::Include> includes = layers::quotedIncludes(source);
    ASSERT_EQ(includes.size(), 2u);
    EXPECT_EQ(includes[0].line, 3);
    EXPECT_EQ(includes[0].path, "a/B.h");
    EXPECT_EQ(includes[1].line, 4);
    EXPECT_EQ(includes[1].path, "C.h");
}

// B.h may include A.h, so nothing is forbidden here. C.h lies under no layer's path and is listed
// for that alone, its include being no violation. The exception is stale because A.h has no
// include at all.
TEST(IncludeCheck, ReportsFilesOfNoLayerAndExceptionsForIncludesThatAreGone) {
    SourceTree tree;
    tree.write("low/A.h", "#pragma once\n");
    tree.write("high/B.h", "#include \"low/A.h\"\n");
    tree.write("stray/C.h", "#include \"low/A.h\"\n");
    const layers::Rules rules = rulesFrom(
        "search .\nlayer low low\nlayer high high\nmay high low\nexcept low/A.h high/B.h\n");
    const layers::TreeCheck check = layers::checkTree(tree.root(), rules);
    EXPECT_TRUE(check.violations.empty());
    EXPECT_EQ(check.unlayered, std::vector<std::string>{"stray/C.h"});
    EXPECT_EQ(check.staleExceptions, std::vector<std::string>{"low/A.h -> high/B.h"});
    // With no violation present, the failure must come from the unlayered files, the stale
    // exceptions or both.
    EXPECT_FALSE(check.passed());
}

TEST(LayerRules, AFileBelongsToTheLayerOfItsLongestPath) {
    const layers::Rules rules = rulesFrom(
        "layer ui Classes/common/manager/ui\n"
        "layer core Classes/common/manager/core Classes/common/manager/ui/LevelManager.h\n"
        "layer delegate Classes/*\n");
    struct Case {
        const char* file;
        const char* layer;  // "" for none
    };
    for (const Case& c : {Case{"Classes/common/manager/ui/LevelManager.h", "core"},
                          Case{"Classes/common/manager/ui/HintManager.h", "ui"},
                          Case{"Classes/common/manager/core/UserManager.h", "core"},
                          Case{"Classes/AppDelegate.h", "delegate"},
                          Case{"Classes/model/Stage.h", ""}, Case{"ClassesOther/X.h", ""}}) {
        const layers::Layer* layer = layers::layerOf(rules, c.file);
        // A null layer is turned into "" before the name is read, so one comparison serves files
        // with and without a layer.
        EXPECT_EQ(layer == nullptr ? "" : layer->name, c.layer) << c.file;
    }
}

// Reading goes on after an error, so one pass reports all four bad lines. The right side of "may"
// can be a layer or a group and must be defined further up, while the left side must be a layer,
// hence the two messages.
TEST(LayerRules, NamesWhatItCannotReadWithTheLine) {
    std::istringstream in("layer a a\nmay a b\nmay c a\nlayer\nbogus x\n");
    EXPECT_EQ(
        layers::parseRules(in).errors,
        (std::vector<std::string>{"line 2: \"b\" is no layer or group defined above",
                                  "line 3: \"c\" is no layer", "line 4: \"layer\" needs a name",
                                  "line 5: cannot read \"bogus\" with these arguments"}));
}

// A status of -1 stands for a command that did not exit normally, for example one ended by a
// signal.
struct CommandRun {
    int status = -1;
    std::string output;
};

// The output goes to a folder of its own, so it never becomes part of the tree being checked. Only
// standard output is captured.
CommandRun runCheck(const SourceTree& tree, const std::string& rulesFile) {
    testing_support::TempDir folder;
    const std::string command = std::string("\"") + LAYERS_COMMAND + "\" --rules \"" + rulesFile +
                                "\" \"" + tree.root() + "\" > \"" + folder.file("out") + "\"";
    const int result = std::system(command.c_str());
    // The result of system() is a wait status, not the exit code, and must be unpacked first. The
    // output is read while the folder object still exists.
    return CommandRun{WIFEXITED(result) ? WEXITSTATUS(result) : -1, contentsOf(folder.file("out"))};
}

TEST(LayersCommand, FailsOnceAForbiddenIncludeIsAddedAndSaysWhere) {
    SourceTree tree;
    tree.write("rules.txt", "search .\nlayer engine engine\nlayer game game\nmay game engine\n");
    tree.write("engine/Node.h", "#pragma once\n");
    tree.write("game/Card.h", "#pragma once\n#include \"engine/Node.h\"\n");
    const std::string rules = tree.root() + "rules.txt";
    const CommandRun clean = runCheck(tree, rules);
    EXPECT_EQ(clean.status, 0) << clean.output;

    tree.write("engine/Node.h", "#pragma once\n\n#include \"game/Card.h\"\n");
    const CommandRun broken = runCheck(tree, rules);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("engine/Node.h:3: includes game/Card.h (game), which engine may "
                                 "not include"),
              std::string::npos)
        << broken.output;
}

}  // namespace
