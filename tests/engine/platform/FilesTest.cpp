// The file utilities: writable folder, search-path lookup, whole-file I/O and folders.
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using eng::Files;
using testing_support::LogCapture;
using testing_support::TempDir;

// Puts a small asset tree under a temporary resource root; restores the lookup settings after.
class FilesLookupTest : public ::testing::Test {
  protected:
    // Files is one instance shared by the whole process, so the old root and search paths are
    // saved before anything changes and TearDown can put them back. The search paths are not
    // replaced here: each test sets its own.
    void SetUp() override {
        savedRoot_ = files().resourceRoot();
        savedPaths_ = files().searchPaths();
        files().setResourceRoot(root_.path());
        // a.png exists in two folders, so the order of the search paths can decide between them.
        // The other names exist once each, and c.png lies outside assets.
        for (const char* name : {"assets/a.png", "assets/london/a.png", "assets/london/b.png",
                                 "assets/cards/x.png", "c.png"}) {
            put(root_.file(name));
        }
    }
    void TearDown() override {
        files().setResourceRoot(savedRoot_);
        files().setSearchPaths(savedPaths_);
    }
    static Files& files() { return Files::instance(); }
    // The path must contain a slash: without one the whole name would be taken as the folder. Each
    // file holds its own path as text. A failed ASSERT leaves only this helper, not the test that
    // called it.
    static void put(const std::string& path) {
        std::string folder = path.substr(0, path.find_last_of('/'));
        ASSERT_TRUE(files().createDirectory(folder));
        ASSERT_TRUE(files().writeText(path, path));
    }

    TempDir root_;
    TempDir elsewhere_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(FilesLookupTest, SearchPathsKeepOneTrailingSlash) {
    // The inputs are a path with its slash, one without, one with two, and an empty one.
    // "assets//" shrinks to "assets/", while the empty path stays empty instead of becoming "/",
    // the root of the filesystem. The repeated folder is kept twice.
    files().setSearchPaths({"assets/london/", "assets/london", "assets//", ""});
    files().addSearchPath("assets/menu");
    EXPECT_EQ(files().searchPaths(), (std::vector<std::string>{"assets/london/", "assets/london/",
                                                               "assets/", "", "assets/menu/"}));
    // The root is handed over without its last character, and the setter has to add the slash
    // back.
    files().setResourceRoot(root_.path().substr(0, root_.path().size() - 1));
    EXPECT_EQ(files().resourceRoot(), root_.path());
}

TEST_F(FilesLookupTest, FirstSearchPathHoldingTheNameWins) {
    files().setSearchPaths({"assets/london", "assets/"});
    put(elsewhere_.file("abs.png"));
    struct Case {
        std::string name;
        std::string expected;
    };
    // a.png is in both search paths and the first one wins. cards/x.png is missing under
    // assets/london, so assets/ supplies it. c.png and assets/a.png match below neither path and
    // are found directly under the resource root. The absolute name is returned unchanged.
    const Case cases[] = {
        {"a.png", root_.file("assets/london/a.png")},
        {"b.png", root_.file("assets/london/b.png")},
        {"cards/x.png", root_.file("assets/cards/x.png")},
        {"c.png", root_.file("c.png")},
        {"assets/a.png", root_.file("assets/a.png")},
        {elsewhere_.file("abs.png"), elsewhere_.file("abs.png")},
    };
    for (const Case& c : cases) {
        // The three lookups must agree on each name, whichever of them a caller uses.
        EXPECT_EQ(files().fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_TRUE(files().isFileExist(c.name)) << c.name;
        EXPECT_EQ(files().findFullPath(c.name), c.expected) << c.name;
    }
}

TEST_F(FilesLookupTest, OrderOfThePathsDecides) {
    files().setSearchPaths({"assets"});
    // An added path goes to the end of the list, so assets is still tried first. The second half
    // of the test reverses the order and gets the other a.png.
    files().addSearchPath("assets/london/");
    EXPECT_EQ(files().fullPathForFilename("a.png"), root_.file("assets/a.png"));
    files().setSearchPaths({"assets/london", "assets"});
    EXPECT_EQ(files().fullPathForFilename("a.png"), root_.file("assets/london/a.png"));
}

TEST_F(FilesLookupTest, AFileRemovedAfterItWasFoundIsLookedForAgain) {
    files().setSearchPaths({"assets/london", "assets"});
    // These first lookups give the class a chance to remember where the files are. An answer kept
    // without checking the disk would make the expectations after the removal fail.
    ASSERT_EQ(files().fullPathForFilename("a.png"), root_.file("assets/london/a.png"));
    ASSERT_TRUE(files().isFileExist("b.png"));
    ASSERT_TRUE(files().removeFile(root_.file("assets/london/a.png")));
    ASSERT_TRUE(files().removeFile(root_.file("assets/london/b.png")));
    // a.png now falls through to the copy in assets, while b.png had only the one copy and gives
    // an empty path.
    EXPECT_EQ(files().fullPathForFilename("a.png"), root_.file("assets/a.png"));
    EXPECT_FALSE(files().isFileExist("b.png"));
    EXPECT_EQ(files().fullPathForFilename("b.png"), "");
}

TEST_F(FilesLookupTest, AbsoluteSearchPathIsUsedAsItIs) {
    put(elsewhere_.file("only-here.png"));
    // The second path must not be joined to the resource root, as the first one is; otherwise the
    // file would not be found.
    files().setSearchPaths({"assets", elsewhere_.path()});
    EXPECT_EQ(files().fullPathForFilename("only-here.png"), elsewhere_.file("only-here.png"));
}

TEST_F(FilesLookupTest, NothingFoundGivesEmptyAndOneLogLine) {
    files().setSearchPaths({"assets"});
    // Three ways to miss: a name that is nowhere, a name that is a folder below a search path, and
    // an absolute path with no file behind it.
    for (const std::string& name :
         {std::string("missing.png"), std::string("london"), elsewhere_.file("none.png")}) {
        LogCapture capture;
        EXPECT_EQ(files().fullPathForFilename(name), "") << name;
        EXPECT_EQ(capture.lines().size(), 1u) << name;
        // Emptied so that the last check counts only the lines of the two quiet calls.
        capture.clear();
        EXPECT_FALSE(files().isFileExist(name)) << name;
        EXPECT_EQ(files().findFullPath(name), "") << name;
        EXPECT_TRUE(capture.lines().empty()) << "existence checks stay quiet";
    }
}

TEST(Files, WritablePathDefaultsUnderTheDataHomeAndIsCreated) {
    TempDir dataHome;
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The text is copied before setenv, which may invalidate the pointer getenv returned. Later
    // the pointer is only compared with null.
    std::string savedValue = saved != nullptr ? saved : "";
    setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
    // An empty path asks for the default, which is built from the variable set just above.
    Files::instance().setWritablePath("");
    const std::string expected = dataHome.file("voyage-patience/");
    EXPECT_EQ(Files::instance().writablePath(), expected);
    EXPECT_TRUE(Files::instance().isDirectoryExist(expected));

    Files::instance().setWritablePath(dataHome.file("set/by/test"));
    EXPECT_EQ(Files::instance().writablePath(), dataHome.file("set/by/test/"));
    EXPECT_TRUE(Files::instance().isDirectoryExist(dataHome.file("set/by/test")));

    Files::instance().setWritablePath("");
    // A variable that was not set is removed again rather than set to an empty string, which is a
    // different state.
    if (saved != nullptr) {
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST(Files, WholeFilesRoundTripByteForByte) {
    TempDir dir;
    Files& files = Files::instance();
    // The explicit length of 24 carries the text past its zero byte; built from the literal alone,
    // the string would end after 18 characters.
    const std::string text("line\r\nwith a zero \0 byte", 24);
    ASSERT_TRUE(files.writeText(dir.file("t.txt"), text));
    EXPECT_EQ(files.readText(dir.file("t.txt")), text);

    const std::vector<std::uint8_t> bytes = {0, 255, 10, 13, 0, 7};
    ASSERT_TRUE(files.writeBytes(dir.file("b.bin"), bytes));
    EXPECT_EQ(files.readBytes(dir.file("b.bin")), bytes);
    // Writing no bytes must still leave a file. An empty read alone would not prove that, since a
    // failed read is empty too, hence the existence check.
    ASSERT_TRUE(files.writeBytes(dir.file("b.bin"), {}));
    EXPECT_TRUE(files.readBytes(dir.file("b.bin")).empty());
    EXPECT_TRUE(files.isFileExist(dir.file("b.bin")));
}

TEST(Files, WriteReplacesTheFileWholeAndLeavesNoTemporary) {
    TempDir dir;
    Files& files = Files::instance();
    const std::string path = dir.file("db.sqlite");
    // The old text is the longer one, so writing over it without cutting the file would leave a
    // visible tail.
    ASSERT_TRUE(files.writeText(path, "old contents, longer than the new"));
    // A temporary left by a crash in an earlier write must not get in the way.
    ASSERT_TRUE(files.writeText(path + ".tmp", "stray"));
    ASSERT_TRUE(files.writeText(path, "new"));
    EXPECT_EQ(files.readText(path), "new");
    EXPECT_FALSE(files.isFileExist(path + ".tmp"));
}

TEST(Files, FailuresReturnFalseOrEmptyWithOneLogLine) {
    TempDir dir;
    Files& files = Files::instance();
    // Each operation returns true when the call failed as expected, which is why the calls
    // returning a bool are negated. A fresh capture for each ties the single log line to that
    // call.
    auto run = [](const char* what, auto operation) {
        LogCapture capture;
        EXPECT_TRUE(operation()) << what;
        EXPECT_EQ(capture.lines().size(), 1u) << what;
    };
    run("read missing", [&] { return files.readText(dir.file("none")).empty(); });
    run("read folder", [&] { return files.readBytes(dir.path()).empty(); });
    // Writing does not create a missing parent folder; callers have to create it first.
    run("write into missing folder", [&] { return !files.writeText(dir.file("no/x"), "x"); });
    run("remove missing", [&] { return !files.removeFile(dir.file("none")); });
    run("rename missing", [&] { return !files.renameFile(dir.file("a"), dir.file("b")); });
    ASSERT_TRUE(files.writeText(dir.file("plain"), "x"));
    run("folder over a file", [&] { return !files.createDirectory(dir.file("plain/sub")); });
}

TEST(Files, FoldersAreCreatedWithTheirParents) {
    TempDir dir;
    Files& files = Files::instance();
    const std::string nested = dir.file("facebook-images/a/b");
    EXPECT_FALSE(files.isDirectoryExist(nested));
    EXPECT_TRUE(files.createDirectory(nested));
    EXPECT_TRUE(files.isDirectoryExist(nested));
    EXPECT_TRUE(files.createDirectory(nested + "/")) << "an existing folder is fine";
    EXPECT_FALSE(files.isFileExist(nested)) << "a folder is not a file";

    ASSERT_TRUE(files.createDirectory(dir.file("private"), 0700));
    struct stat status {};
    ASSERT_EQ(stat(dir.file("private").c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(Files, RemoveAndRename) {
    TempDir dir;
    Files& files = Files::instance();
    ASSERT_TRUE(files.writeText(dir.file("a"), "A"));
    // The target already exists, so the rename has to replace it: reading "A" from b shows that
    // the old "B" is gone.
    ASSERT_TRUE(files.writeText(dir.file("b"), "B"));
    EXPECT_TRUE(files.renameFile(dir.file("a"), dir.file("b")));
    EXPECT_EQ(files.readText(dir.file("b")), "A");
    EXPECT_FALSE(files.isFileExist(dir.file("a")));
    EXPECT_TRUE(files.removeFile(dir.file("b")));
    EXPECT_FALSE(files.isFileExist(dir.file("b")));
}

}  // namespace
