// Profile pictures against the loopback backend: the download, the file, the event, the texture.
#include "vexa/facebook/PhotoLoader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThread.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "support/AssetTree.h"
#include "support/LogCapture.h"
#include "support/MainThreadPump.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "support/TestPng.h"
#include "vexa/utils/FileUtils.h"

namespace {

using testing_support::LogCapture;
using testing_support::Reply;
using vexa::facebook::PhotoLoader;
using vexa::facebook::PhotoLoaderEvent;
using Texts = std::vector<std::string>;

constexpr double kPatience = 20.0;  // real seconds a network test waits at most
// The tests find out that an answer has been handled by counting this text in the log. If the
// loader's wording changes, every wait runs into its time limit.
const char* const kAnswered = "vexa::facebook::PhotoLoader::httpCallback, code = ";

// The PNG file bytes of a `width` x `height` picture of testPixel().
std::string pngBytes(int width, int height) {
    testing_support::PngPicture source;
    source.width = width;
    source.height = height;
    // The pixels are appended row after row with nothing between the rows.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto pixel = testing_support::testPixel(x, y);
            source.rows.insert(source.rows.end(), pixel.begin(), pixel.end());
        }
    }
    const std::vector<std::uint8_t> bytes = testing_support::encodeTestPng(source);
    // Built from the range and not from a C string, because picture data contains zero bytes.
    return std::string(bytes.begin(), bytes.end());
}

Reply picture(const std::string& bytes) {
    // Only the status and the body are wanted from this helper, and the content type is replaced
    // on the next line.
    Reply reply = Reply::json(200, bytes);
    reply.contentType = "image/png";
    return reply;
}

class PhotoLoaderTest : public testing_support::WritableFolderTest {
  protected:
    void SetUp() override {
        // The pump in downloadAndWait runs the queued callbacks on this thread, so it has to count
        // as the main thread before any download begins.
        eng::MainThread::adoptCurrentThread();
        ASSERT_TRUE(backend_.start());
        listener_ = eng::Director::instance().getEventDispatcher().addCustomEventListener(
            vexa::facebook::PhotoLoaderLoadedNotification, [this](eng::CustomEvent* event) {
                // An event of another type is noted as text, so a test fails on the list of ids
                // and does not crash on a null pointer.
                auto* loaded = dynamic_cast<PhotoLoaderEvent*>(event);
                announced_.push_back(loaded ? loaded->getUserId() : "not a PhotoLoaderEvent");
            });
        loader_ = new PhotoLoader();
        // Without this the requests would not go to the test backend.
        loader_->setGraphHost(backend_.baseUrl());
    }
    void TearDown() override {
        // The order matters. The client goes first so that no further answers arrive, then the
        // callbacks already queued are run while the loader and the listener still exist, and only
        // then are those two let go.
        eng::HttpClient::destroyInstance();
        eng::MainThread::drain();
        loader_->release();
        eng::Director::instance().getEventDispatcher().removeEventListener(listener_);
        eng::TextureCache::destroyInstance();
    }

    static std::string picturePath(const std::string& id) {
        // Tests plant and read files here, so the folder and the ending must match what the loader
        // itself uses.
        return vexa::utils::FileUtils::getDocumentPath("facebook-images/" + id + ".png");
    }
    std::string fileAt(const std::string& path) const {
        return eng::Files::instance().readText(path);
    }
    // Downloads and waits for the answer (as the log tells it).
    void downloadAndWait(const std::string& id, int size, const LogCapture& log) {
        // The log may already hold answers, so the wait is for the count to grow. Any id's answer
        // ends it, not just this one's. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        const int before = log.count(kAnswered);
        loader_->download(id, size);
        ASSERT_TRUE(testing_support::pumpMainThreadUntil(
            [&] { return log.count(kAnswered) > before; }, kPatience));
    }

    // These are destroyed in reverse order after TearDown: the backend goes before the pool, and
    // the asset tree last.
    testing_support::ScopedAssetTree assets_;
    eng::AutoreleasePool::Scope pool_;
    testing_support::TestBackend backend_;
    PhotoLoader* loader_ = nullptr;
    eng::EventListener* listener_ = nullptr;
    Texts announced_;
};

TEST_F(PhotoLoaderTest, PictureFolderIsMadeForItsOwnerOnlyAndAnExistingOneIsKept) {
    struct stat info {};
    // No download has run yet, so the folder must come from the loader's constructor in SetUp.
    ASSERT_EQ(stat(writable_.folder().file("facebook-images").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask keeps the permission bits and drops the file type. 0700 lets the owner read, write
    // and enter, and nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ASSERT_TRUE(testing_support::writeTestFile(picturePath("42"), {1, 2, 3}));
    PhotoLoader* second = new PhotoLoader();
    // Three bytes are no PNG, so this also shows that the check is for the file's presence and not
    // its content.
    EXPECT_TRUE(second->isPhotoExist("42"));
    second->release();
}

TEST_F(PhotoLoaderTest, PictureAnswerIsWrittenOverTheOldFileAndAnnounced) {
    const std::string png = pngBytes(3, 2);
    backend_.on("GET", "/1234567/picture", picture(png));
    // These bytes are no picture, so the comparison with png below holds only if the file was
    // replaced, neither kept nor appended to.
    ASSERT_TRUE(testing_support::writeTestFile(picturePath("1234567"), {9, 9, 9, 9, 9, 9, 9, 9}));
    LogCapture log;
    downloadAndWait("1234567", 100, log);

    const auto requests = backend_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The one size argument is sent as both width and height.
    EXPECT_EQ(requests[0].query, "width=100&height=100");
    EXPECT_EQ(log.count("vexa::facebook::PhotoLoader::httpCallback, code = 200, error = (null)"),
              1);
    EXPECT_EQ(fileAt(picturePath("1234567")), png);
    EXPECT_TRUE(loader_->isPhotoExist("1234567"));
    EXPECT_EQ(announced_, Texts{"1234567"});
}

TEST_F(PhotoLoaderTest, AnswerThatIsNotAPictureWritesNothingAndAnnouncesNothing) {
    struct Case {
        const char* name;
        Reply reply;
        const char* logged;  // what follows "code = "
    };
    // Two cases answer 200, so the status alone must not decide whether something is a picture.
    // For the dropped connection the text after "error = " is left open and only the code is
    // checked.
    const Case cases[] = {
        {"not found", Reply::json(404, R"({"error":"no such user"})"), "404, error = (null)"},
        {"error page", Reply::text(200, "<html>sign in first</html>"), "200, error = (null)"},
        {"empty", Reply::text(200, ""), "200, error = (null)"},
        {"no reply", Reply::dropConnection(), "-52, error = "},
    };
    // A valid picture from before, which has to survive every bad answer byte for byte.
    const std::string earlier = pngBytes(1, 1);
    ASSERT_TRUE(testing_support::writeTestFile(
        picturePath("42"), std::vector<std::uint8_t>(earlier.begin(), earlier.end())));
    for (const Case& c : cases) {
        backend_.on("GET", "/42/picture", c.reply);
        // Clearing here makes the request count below belong to this case alone. If a failed
        // download left its id marked as busy, the next case would send nothing and its wait would
        // time out.
        backend_.clearRequests();
        LogCapture log;
        downloadAndWait("42", 50, log);
        EXPECT_EQ(log.count(std::string(kAnswered) + c.logged), 1) << c.name;
        EXPECT_EQ(fileAt(picturePath("42")), earlier) << c.name;
        EXPECT_TRUE(announced_.empty()) << c.name;
        EXPECT_EQ(backend_.requestCount(), 1u) << c.name;  // and the id may be asked for again
    }
}

TEST_F(PhotoLoaderTest, OneDownloadPerIdAtATime) {
    backend_.on("GET", "/42/picture", picture(pngBytes(2, 2)));
    backend_.on("GET", "/7/picture", picture(pngBytes(2, 2)));
    LogCapture log;
    loader_->download("42", 100);
    // The main thread is not pumped between these calls, so the first download is still open and
    // this one must be dropped. The one for "7" is not held up by it.
    loader_->download("42", 200);
    downloadAndWait("7", 100, log);
    // The wait above may have ended with the answer for "42", so this one makes sure both are in.
    ASSERT_TRUE(
        testing_support::pumpMainThreadUntil([&] { return log.count(kAnswered) == 2; }, kPatience));
    ASSERT_EQ(backend_.requestCount(), 2u);
    // The size is 100, so the first call was kept and the later one did not replace it.
    EXPECT_EQ(backend_.requests()[0].query, "width=100&height=100");

    // Once its answer has come, the same id may be fetched again, now with the new size.
    downloadAndWait("42", 200, log);
    ASSERT_EQ(backend_.requestCount(), 3u);
    EXPECT_EQ(backend_.requests()[2].query, "width=200&height=200");
    EXPECT_EQ(announced_, (Texts{"42", "7", "42"}));
}

TEST_F(PhotoLoaderTest, IdThatIsNotPlainIsRefusedEverywhere) {
    // A picture where "../evil" would lead.
    ASSERT_TRUE(testing_support::writeTestPng(writable_.folder().file("evil.png"), 2, 2));
    // Several of these are the good id 42 with something added, and "%2e%2e" is ".." in URL
    // encoding, so neither a match on the beginning nor a search for dots would be enough.
    const char* const ids[] = {"../evil", "a/b", "", "..", "42.png", "42 ", "%2e%2e", "42\n"};
    backend_.on("GET", "/42/picture", picture(pngBytes(2, 2)));
    // The default picture is loaded through the cache first, so the loader's fallback can be
    // compared by address.
    eng::Texture* fallback = eng::TextureCache::instance().addImage("fb-default.png");
    ASSERT_NE(fallback, nullptr);
    for (const char* id : ids) {
        LogCapture log;
        loader_->download(id, 100);
        EXPECT_FALSE(loader_->isPhotoExist(id)) << id;
        EXPECT_EQ(loader_->loadTexture(id), fallback) << id;
        // One message from each of the three calls above: download, isPhotoExist and loadTexture.
        EXPECT_EQ(log.count("- user id refused: not letters, digits and _ only"), 3) << id;
    }
    LogCapture log;
    // Waiting for a real answer gives a request wrongly sent in the loop time to reach the backend
    // before the count is taken.
    downloadAndWait("42", 100, log);
    EXPECT_EQ(backend_.requestCount(), 1u);  // the good id's alone
    EXPECT_EQ(announced_, Texts{"42"});
}

TEST_F(PhotoLoaderTest, DownloadedPictureBecomesItsOwnTextureAndOtherwiseTheDefault) {
    backend_.on("GET", "/42/picture", picture(pngBytes(3, 2)));
    LogCapture log;
    downloadAndWait("42", 100, log);

    eng::Texture* texture = loader_->loadTexture("42");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getPath(), picturePath("42"));
    // The last pixel of a 3 by 2 picture is at (2, 1), so it must equal the last four bytes of the
    // texture.
    const auto pixel = testing_support::testPixel(2, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(texture->getPixels().end() - 4, texture->getPixels().end()),
              std::vector<std::uint8_t>(pixel.begin(), pixel.end()));
    // The picture stays out of the cache, so after a newer download to the same path the next load
    // shows the new one.
    EXPECT_EQ(eng::TextureCache::instance().getTextureForKey(picturePath("42")), nullptr);
    EXPECT_NE(loader_->loadTexture("42"), texture);  // read afresh each time

    // Nothing was ever stored for this id, so the default picture stands in.
    eng::Texture* fallback = loader_->loadTexture("99");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback, eng::TextureCache::instance().getTextureForKey("fb-default.png"));
    EXPECT_EQ(fallback->getPixelsWide(), 100);

    // Only the first four bytes of the PNG signature: the file exists but cannot be decoded. That
    // also ends in the default picture, but with a message in the log.
    ASSERT_TRUE(testing_support::writeTestFile(picturePath("13"), {0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(loader_->loadTexture("13"), fallback);
    EXPECT_EQ(log.count("PhotoLoader::loadTexture - cannot decode " + picturePath("13")), 1);
}

}  // namespace
