// Paths in the writable folder, folder creation and byte-exact file writes.
#include "vexa/utils/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/platform/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using vexa::utils::FileUtils;

// Exercises FileUtils on real files in a writable folder made for the test. Paths are built from
// that folder, files and folders are created through FileUtils, and the results are read back with
// stat or the engine's file reader. The failing cases check the returned false together with the
// logged line.
class FileUtilsTest : public testing_support::WritableFolderTest {
  protected:
    std::string writable() const { return writable_.folder().path(); }
    std::string contents(const std::string& path) const {
        return eng::Files::instance().readText(path);
    }
};

TEST_F(FileUtilsTest, DocumentPathsAreTheWritableFolderASlashAndTheName) {
    // The folder's path already ends in a slash, as the other tests rely on, so the result has two
    // in a row, which POSIX treats as one.
    EXPECT_EQ(FileUtils::getDocumentPath("facebook.plist"), writable() + "/facebook.plist");
}

TEST_F(FileUtilsTest, CreatesAFolderOnceForItsOwnerOnly) {
    EXPECT_TRUE(FileUtils::createDirectory("facebook-images"));
    struct stat info {};
    ASSERT_EQ(stat((writable() + "facebook-images").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask covers the group's and others' bits; none may be set.
    EXPECT_EQ(info.st_mode & 0077, 0u);
    // False also means that the folder was already there, so callers cannot take it as a failure
    // alone.
    EXPECT_FALSE(FileUtils::createDirectory("facebook-images"));
    // A missing parent is not created along the way.
    EXPECT_FALSE(FileUtils::createDirectory("missing/child"));
}

TEST_F(FileUtilsTest, WritesExactlyTheGivenBytesOverAnyEarlierFile) {
    const std::string path = writable() + "picture.png";
    // The zero in the middle would end a C string after six bytes; passing data and length keeps
    // all nine.
    const std::string bytes{'\x89', 'P', 'N', 'G', '\r', '\n', '\0', '\x1a', '\n'};
    // The earlier file has 26 bytes, so leftovers would show if the new write did not cut it to
    // nine.
    ASSERT_TRUE(FileUtils::createFile("a much longer earlier file", path));
    EXPECT_TRUE(FileUtils::createFile(bytes.data(), static_cast<long>(bytes.size()), path));
    EXPECT_EQ(contents(path), bytes);
    EXPECT_TRUE(FileUtils::isFileExist(path));
}

TEST_F(FileUtilsTest, WritesATextUpToItsTerminatingZero) {
    const std::string path = writable() + "apprequests.plist";
    // This overload takes its length from the text itself, and "\r\n" must come through
    // untranslated.
    EXPECT_TRUE(FileUtils::createFile("<plist/>\r\n", path));
    EXPECT_EQ(contents(path), "<plist/>\r\n");
}

TEST_F(FileUtilsTest, AFileThatCannotBeOpenedIsReportedAndLogged) {
    testing_support::LogCapture log;
    const std::string path = writable() + "missing/picture.png";
    EXPECT_FALSE(FileUtils::createFile("abc", 3, path));
    // A negative length is refused although the folder exists.
    EXPECT_FALSE(FileUtils::createFile("abc", -1, writable() + "negative.png"));
    EXPECT_EQ(log.count("FileUtils::createFile - failed to create " + path), 1);
    EXPECT_FALSE(FileUtils::isFileExist(path));
}

TEST_F(FileUtilsTest, AWriteThatFailsIsReportedAndLogged) {
    testing_support::LogCapture log;
    // On Linux /dev/full opens normally but has no room, so the failure comes from writing, not
    // opening. Buffered bytes may fail only when flushed, so that result matters too. Both
    // overloads log it, hence 2.
    EXPECT_FALSE(FileUtils::createFile("abc", 3, "/dev/full"));
    EXPECT_FALSE(FileUtils::createFile("abc", "/dev/full"));
    EXPECT_EQ(log.count("FileUtils::createFile - something wrong when write /dev/full"), 2);
}

}  // namespace
