// The texture cache: loads by full path, asynchronous completions on the main thread, removal.
#include "engine/platform/TextureCache.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Files.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "support/LogCapture.h"
#include "support/PictureFolderTest.h"
#include "support/TestPng.h"

namespace {

using eng::Texture;
using eng::TextureCache;
using testing_support::LogCapture;

// Loads small PNGs through the shared texture cache, at once with addImage or later with
// addImageAsync, and checks pointers, pixels, decode counts and log lines. An asynchronous request
// returns before its callback runs; callbacks arrive while step or stepUntil runs frames, on the
// thread that runs the test. Both ways of loading share one set of entries, keyed by full path.
// Lifetime goes by reference count: the autorelease pool holds newly loaded textures until the
// frame ends, which decides when the cache may call one unused.
class TextureCacheTest : public testing_support::PictureFolderTest {
  protected:
    static TextureCache& cache() { return TextureCache::instance(); }
};

TEST_F(TextureCacheTest, LoadsOncePerFullPathAndKeepsThePixels) {
    writePng("pics/a.png", 3, 2);
    // The file lies in "pics", so the bare name resolves only through this search path. That gives
    // one picture two names to ask for it by.
    eng::Files::instance().setSearchPaths({"pics"});

    Texture* texture = cache().addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getPath(), file("pics/a.png"));
    const auto corner = testing_support::testPixel(2, 1);
    // Pixel (2, 1) of a picture 3 wide has index 1 * 3 + 2 = 5, at four bytes a pixel, so the
    // comparison starts at byte 20.
    EXPECT_TRUE(std::equal(corner.begin(), corner.end(), texture->getPixels().begin() + 4 * 5));

    EXPECT_EQ(cache().addImage("a.png"), texture);
    EXPECT_EQ(cache().addImage(file("pics/a.png")), texture);
    EXPECT_EQ(cache().getTextureForKey("a.png"), texture);
    EXPECT_EQ(cache().getTextureForKey(file("pics/a.png")), texture);
    // Three addImage calls under two names cost one decode.
    EXPECT_EQ(cache().getDecodeCount(), 1);
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnTheMainThreadOnceEach) {
    const int kPictures = 10;
    const int kMissing = 4;
    auto nameOf = [](int i) {
        // A ".pvr.ccz" name holds a PNG like the others.
        return "p" + std::to_string(i) + (i == 7 ? ".pvr.ccz" : ".png");
    };
    for (int i = 0; i < kPictures; ++i) {
        if (i != kMissing) {
            // Each width is the index plus one, so a texture can be matched to its request later.
            writePng(nameOf(i), i + 1, 2);
        }
    }
    // What a callback saw, stored so that the checks can run after the loop. The cached pointer is
    // looked up inside the callback, since a later lookup could not show that the entry was there
    // in time.
    struct Completion {
        int index;
        std::thread::id thread;
        Texture* texture;
        Texture* cached;
    };
    std::vector<Completion> completions;
    LogCapture log;
    for (int i = 0; i < kPictures; ++i) {
        // The index is captured by value because the loop variable is gone when the callback runs.
        // The two references stay valid, as the test waits for the callbacks before it returns.
        cache().addImageAsync(nameOf(i), [&completions, &nameOf, i](Texture* texture) {
            completions.push_back({i, std::this_thread::get_id(), texture,
                                   TextureCache::instance().getTextureForKey(nameOf(i))});
        });
    }
    EXPECT_TRUE(completions.empty());  // never inside the request

    stepUntil([&] { return completions.size() >= kPictures; });
    ASSERT_EQ(completions.size(), std::size_t{kPictures});
    std::vector<int> foundOrder;
    for (const Completion& completion : completions) {
        SCOPED_TRACE(completion.index);
        EXPECT_EQ(completion.thread, std::this_thread::get_id());
        EXPECT_EQ(completion.texture, completion.cached);  // in the cache before the callback
        if (completion.index == kMissing) {
            EXPECT_EQ(completion.texture, nullptr);
            // The missing picture has no place in the expected order, which leaves out 4.
            continue;
        }
        foundOrder.push_back(completion.index);
        ASSERT_NE(completion.texture, nullptr);
        EXPECT_EQ(completion.texture->getPixelsWide(), completion.index + 1);
    }
    // One loading thread: the pictures finish, and complete, in the order they were asked for.
    EXPECT_EQ(foundOrder, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(log.count("p4.png"), 1);
    EXPECT_EQ(log.lines().size(), 1u);

    // A few more frames give a second completion the chance to show itself.
    step(5);
    EXPECT_EQ(completions.size(), std::size_t{kPictures});  // nothing twice
}

TEST_F(TextureCacheTest, SamePictureAskedForRepeatedlyDecodesOnce) {
    writePng("a.png", 2, 2);
    std::vector<Texture*> received;
    auto receive = [&received](Texture* texture) { received.push_back(texture); };
    // This request and the next are made before either has completed, one by short name and one by
    // full path, and they share one decode.
    cache().addImageAsync("a.png", receive);
    cache().addImageAsync(file("a.png"), receive);
    stepUntil([&] { return received.size() == 2; });

    cache().addImageAsync("a.png", receive);  // already cached: the next frame, no decode
    // Still two: even for a cached picture the callback does not run inside the request.
    EXPECT_EQ(received.size(), 2u);
    step();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_NE(received[0], nullptr);
    EXPECT_EQ(received[1], received[0]);
    EXPECT_EQ(received[2], received[0]);
    EXPECT_EQ(cache().addImage("a.png"), received[0]);
    EXPECT_EQ(cache().getDecodeCount(), 1);
}

TEST_F(TextureCacheTest, PicturesThatCannotBeHadGiveNullAndOneLogLine) {
    testing_support::PngPicture picture;
    picture.rows = {1, 2, 3, 4};
    const std::vector<std::uint8_t> png = testing_support::encodeTestPng(picture);
    // Bytes that are no PNG, an empty file, a PNG cut after 30 bytes and a name with no file.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
        {"empty.png", {}},
        {"cut.png", std::vector<std::uint8_t>(png.begin(), png.begin() + 30)},
        {"missing.png", {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string name = testCase.name;
        // Writing it would turn the missing file into another empty one.
        if (name != "missing.png") {
            writeFile(name, testCase.bytes);
        }
        LogCapture log;
        EXPECT_EQ(cache().addImage(name), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(name), 1);

        log.clear();
        // Needed beside the pointer, because null is both its starting value and the expected
        // result.
        bool completed = false;
        Texture* received = nullptr;
        cache().addImageAsync(name, [&](Texture* texture) {
            completed = true;
            received = texture;
        });
        stepUntil([&] { return completed; });
        EXPECT_EQ(received, nullptr);
        // The failed load left no entry behind, so the second request tries again and logs its own
        // line.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(cache().getTextureForKey(name), nullptr);
    }
}

TEST_F(TextureCacheTest, RemovalSparesTexturesOthersHold) {
    for (const char* name : {"kept.png", "unused.png", "other.png"}) {
        writePng(name, 1, 1);
    }
    eng::Sprite* sprite = eng::Sprite::create("kept.png");
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    Texture* kept = cache().getTextureForKey("kept.png");
    cache().addImage("unused.png");
    cache().addImage("other.png");
    EXPECT_EQ(cache().getTextureCount(), 3u);

    cache().removeUnusedTextures();  // the pool still holds this frame's textures
    EXPECT_EQ(cache().getTextureCount(), 3u);
    step();
    // The pool has let go by now, so only "kept.png" has a holder besides the cache, namely the
    // sprite.
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureForKey("kept.png"), kept);
    EXPECT_EQ(cache().getTextureForKey("unused.png"), nullptr);
    EXPECT_EQ(cache().getTextureCount(), 1u);

    cache().addImage("other.png");
    // Removal by key does not ask who holds the texture: the entry goes although the pool still
    // has a reference.
    cache().removeTextureForKey("other.png");
    EXPECT_EQ(cache().getTextureForKey("other.png"), nullptr);
    cache().removeTexture(kept);
    EXPECT_EQ(cache().getTextureForKey("kept.png"), nullptr);
    EXPECT_EQ(sprite->getTexture(), kept);  // still drawn from its own reference
    EXPECT_EQ(kept->getPixelsWide(), 1);

    cache().addImage("other.png");
    cache().removeAllTextures();
    EXPECT_EQ(cache().getTextureCount(), 0u);
    sprite->release();
}

TEST_F(TextureCacheTest, ACallbackThatEmptiesTheCacheLeavesTheOthersALiveTexture) {
    writePng("a.png", 5, 1);
    int widthSeenLast = 0;
    // Runs before the callback below and drops the cache's references, while the same texture
    // still has to be handed to that second callback.
    cache().addImageAsync("a.png", [](Texture*) { TextureCache::instance().removeAllTextures(); });
    cache().addImageAsync("a.png",
                          [&](Texture* texture) { widthSeenLast = texture->getPixelsWide(); });
    // Loaded meanwhile, so the completions find it in the cache, held by nothing else.
    ASSERT_NE(cache().addImage("a.png"), nullptr);
    // Takes away the pool's reference from addImage. Otherwise the pool could keep the texture
    // alive and the test would prove nothing.
    eng::AutoreleasePool::current().drain();

    stepUntil([&] { return widthSeenLast != 0; });
    EXPECT_EQ(widthSeenLast, 5);
}

TEST_F(TextureCacheTest, DestroyingTheCacheDropsPendingCompletions) {
    writePng("a.png", 1, 1);
    writePng("b.png", 1, 1);
    // Already cached, so its request below waits only for the next frame while "a.png" has still
    // to be loaded. Both kinds of pending completion must be dropped.
    cache().addImage("b.png");
    int completions = 0;
    cache().addImageAsync("a.png", [&](Texture*) { ++completions; });
    cache().addImageAsync("b.png", [&](Texture*) { ++completions; });
    TextureCache::destroyInstance();
    step(3);
    EXPECT_EQ(completions, 0);

    // cache() asks for the instance anew on each call, so no reference to the destroyed cache is
    // used here.
    cache().addImageAsync("a.png", [&](Texture*) { ++completions; });  // a new cache works
    stepUntil([&] { return completions == 1; });
}

}  // namespace
