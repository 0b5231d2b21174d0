// The texture cache: loads by full path, asynchronous completions on the main thread, removal,
// the decoded pixels kept behind the textures and decodes started ahead of need.
#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Files.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"
#include "support/PictureFolderTest.h"
#include "support/TestPng.h"

namespace {

using eng::Texture;
using eng::TextureCache;
using testing_support::LogCapture;

// The tests drive the shared cache from the main thread: step() and stepUntil() run the frames in
// which asynchronous loads complete and the autorelease pool is emptied.
class TextureCacheTest : public testing_support::PictureFolderTest {
  protected:
    static TextureCache& cache() { return TextureCache::instance(); }

    // Zero pending decodes means the decoding is over, not that its answers have been dealt with
    // on the main thread; a test that needs this too calls step() afterwards.
    void waitForTheLoadingThread() {
        stepUntil([] { return cache().getPendingDecodeCount() == 0; });
    }
    // Loads the picture and drops its texture again, leaving its pixels kept.
    void loadAndDrop(const std::string& name) {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_NE(cache().addImage(name), nullptr) << name;
        step();  // the pool lets go of it
        // With the pool's reference gone the cache holds the last one, so dropping the entry ends
        // the texture and its pixels pass to the kept ones.
        cache().removeTextureForKey(name);
    }
};

// Four bytes for each of the 16 pixels: 64 bytes.
constexpr std::size_t kBytesOf4x4 = 4 * 4 * 4;

TEST_F(TextureCacheTest, LoadsOncePerFullPathAndKeepsThePixels) {
    writePng("pics/a.png", 3, 2);
    // With the search path set, plain "a.png" resolves to pics/a.png, so one picture can be asked
    // for under two names.
    eng::Files::instance().setSearchPaths({"pics"});

    Texture* texture = cache().addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getPath(), file("pics/a.png"));
    const auto corner = testing_support::testPixel(2, 1);
    // Pixel (2, 1) of a picture 3 wide has index 1 * 3 + 2 = 5 and starts at byte 20, the last
    // pixel of the picture.
    EXPECT_TRUE(std::equal(corner.begin(), corner.end(), texture->getPixels().begin() + 4 * 5));

    EXPECT_EQ(cache().addImage("a.png"), texture);
    EXPECT_EQ(cache().addImage(file("pics/a.png")), texture);
    EXPECT_EQ(cache().getTextureForKey("a.png"), texture);
    EXPECT_EQ(cache().getTextureForKey(file("pics/a.png")), texture);
    // All the calls above, under either name, come down to one decode.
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
            // Each picture is i + 1 pixels wide, so a completion can be matched to its request by
            // the texture's width. Number 4 is never written.
            writePng(nameOf(i), i + 1, 2);
        }
    }
    struct Completion {
        int index;
        std::thread::id thread;
        Texture* texture;
        Texture* cached;
    };
    std::vector<Completion> completions;
    LogCapture log;
    for (int i = 0; i < kPictures; ++i) {
        // The index is copied because the loop variable is gone when the callback runs;
        // completions and nameOf outlive the wait below and can be captured by reference.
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
        // A missing picture still completes, with null. It is left out of foundOrder, so the order
        // is checked for the nine found pictures only.
        if (completion.index == kMissing) {
            EXPECT_EQ(completion.texture, nullptr);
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

    // A few more frames give a repeated completion the chance to show up.
    step(5);
    EXPECT_EQ(completions.size(), std::size_t{kPictures});  // nothing twice
}

TEST_F(TextureCacheTest, SamePictureAskedForRepeatedlyDecodesOnce) {
    writePng("a.png", 2, 2);
    std::vector<Texture*> received;
    auto receive = [&received](Texture* texture) { received.push_back(texture); };
    cache().addImageAsync("a.png", receive);
    // The full path names the same picture, so this request shares the first one's decode, yet
    // each request gets its own callback.
    cache().addImageAsync(file("a.png"), receive);
    stepUntil([&] { return received.size() == 2; });

    cache().addImageAsync("a.png", receive);  // already cached: the next frame, no decode
    // Even for a cached picture the callback waits for a frame and does not run inside the
    // request.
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
    // Four kinds of failure: bytes that are no PNG, an empty file, a PNG cut off after 30 bytes,
    // and a file that is never written.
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
        if (name != "missing.png") {
            writeFile(name, testCase.bytes);
        }
        LogCapture log;
        EXPECT_EQ(cache().addImage(name), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(name), 1);

        // The synchronous failure is not remembered as an answer: the asynchronous load of the
        // same name fails anew and logs its own line.
        log.clear();
        // Null is both the starting value of received and the expected answer, so a separate flag
        // has to tell that the callback ran.
        bool completed = false;
        Texture* received = nullptr;
        cache().addImageAsync(name, [&](Texture* texture) {
            completed = true;
            received = texture;
        });
        stepUntil([&] { return completed; });
        EXPECT_EQ(received, nullptr);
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
    // The sprite's reference is what keeps "kept.png" in use through step() and the removals
    // below.
    sprite->retain();
    Texture* kept = cache().getTextureForKey("kept.png");
    cache().addImage("unused.png");
    cache().addImage("other.png");
    EXPECT_EQ(cache().getTextureCount(), 3u);

    cache().removeUnusedTextures();  // the pool still holds this frame's textures
    EXPECT_EQ(cache().getTextureCount(), 3u);
    step();
    // After step() the pool's references are gone: "unused.png" and "other.png" are held by the
    // cache alone and go, while the sprite saves "kept.png".
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureForKey("kept.png"), kept);
    EXPECT_EQ(cache().getTextureForKey("unused.png"), nullptr);
    EXPECT_EQ(cache().getTextureCount(), 1u);

    cache().addImage("other.png");
    // Removal by name or by texture drops the entry whoever holds the texture, unlike
    // removeUnusedTextures(); here the pool still holds it.
    cache().removeTextureForKey("other.png");
    EXPECT_EQ(cache().getTextureForKey("other.png"), nullptr);
    // Only the cache's entry goes. The texture itself lives on through the sprite, which is why
    // kept can still be read below.
    cache().removeTexture(kept);
    EXPECT_EQ(cache().getTextureForKey("kept.png"), nullptr);
    EXPECT_EQ(sprite->getTexture(), kept);  // still drawn from its own reference
    EXPECT_EQ(kept->getPixelsWide(), 1);

    cache().addImage("other.png");
    cache().removeAllTextures();
    EXPECT_EQ(cache().getTextureCount(), 0u);
    // Comes last because the sprite's reference is what keeps the texture behind kept alive.
    sprite->release();
}

TEST_F(TextureCacheTest, ACallbackThatEmptiesTheCacheLeavesTheOthersALiveTexture) {
    writePng("a.png", 5, 1);
    int widthSeenLast = 0;
    // Two requests wait for one picture, and the first callback removes it from the cache; the
    // second must still be handed a live texture.
    cache().addImageAsync("a.png", [](Texture*) { TextureCache::instance().removeAllTextures(); });
    cache().addImageAsync("a.png",
                          [&](Texture* texture) { widthSeenLast = texture->getPixelsWide(); });
    // Loaded meanwhile, so the completions find it in the cache, held by nothing else.
    ASSERT_NE(cache().addImage("a.png"), nullptr);
    // Without this the pool's reference would keep the texture alive, and the test would pass even
    // if the cache did not hold it during the callbacks.
    eng::AutoreleasePool::current().drain();

    stepUntil([&] { return widthSeenLast != 0; });
    EXPECT_EQ(widthSeenLast, 5);
}

TEST_F(TextureCacheTest, DestroyingTheCacheDropsPendingCompletions) {
    writePng("a.png", 1, 1);
    writePng("b.png", 1, 1);
    // Makes "b.png" a cached picture, so that both kinds of pending completion are covered:
    // "a.png" waits for a decode, "b.png" only for the next frame.
    cache().addImage("b.png");
    int completions = 0;
    cache().addImageAsync("a.png", [&](Texture*) { ++completions; });
    cache().addImageAsync("b.png", [&](Texture*) { ++completions; });
    TextureCache::destroyInstance();
    // Three frames are time enough for the completion of the cached "b.png", had it survived.
    step(3);
    EXPECT_EQ(completions, 0);

    cache().addImageAsync("a.png", [&](Texture*) { ++completions; });  // a new cache works
    // Exactly 1: the two requests made before the cache was destroyed still have not run.
    stepUntil([&] { return completions == 1; });
}

TEST_F(TextureCacheTest, APictureLoadedAgainAfterItsTextureWentIsNotDecodedAgain) {
    writePng("a.png", 3, 2);
    // Held in a variable of its own, to compare with after the texture is gone.
    const Texture::Pixels pixels = cache().addImage("a.png")->getPixels();
    step();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureForKey("a.png"), nullptr);  // gone for whoever asks
    EXPECT_EQ(cache().getTextureCount(), 0u);
    // The texture's 3 * 2 * 4 = 24 bytes are now kept by the cache without a texture.
    EXPECT_EQ(cache().getKeptPixelBytes(), pixels.size());

    Texture* again = cache().addImage("a.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixels(), pixels);
    EXPECT_EQ(again->getPath(), file("a.png"));
    EXPECT_EQ(cache().getKeptPixelBytes(), 0u);  // the texture holds them now

    // Sends the pixels back to the kept ones once the pool lets go, so that the asynchronous load
    // can be tried in the same way.
    cache().removeAllTextures();
    Texture* received = nullptr;
    cache().addImageAsync("a.png", [&](Texture* texture) { received = texture; });
    stepUntil([&] { return received != nullptr; });
    EXPECT_EQ(received->getPixels(), pixels);
    EXPECT_EQ(cache().getTextureForKey("a.png"), received);
    // Three loads, two of them after the texture had gone, and a single decode.
    EXPECT_EQ(cache().getDecodeCount(), 1);
}

TEST_F(TextureCacheTest, KeptPixelsStayWithinTheLimitTheLeastRecentlyKeptGoingFirst) {
    // The limit is 2 * 64 + 10 = 138 bytes: two pictures take 128, a third would make 192.
    cache().setKeptPixelLimit(2 * kBytesOf4x4 + 10);  // room for two
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        writePng(name, 4, 4);
        loadAndDrop(name);
        EXPECT_LE(cache().getKeptPixelBytes(), cache().getKeptPixelLimit());
    }
    EXPECT_EQ(cache().getKeptPixelBytes(), 2 * kBytesOf4x4);
    // The peak stays at 128 and not 192, so "a.png" is dropped before "c.png" is counted in.
    EXPECT_EQ(cache().getKeptPixelPeak(), 2 * kBytesOf4x4);

    const int decodes = cache().getDecodeCount();
    // Loading a kept picture takes its pixels out of the kept ones and into the texture, so these
    // two loads need no decode; "a.png" made room for "c.png" and does.
    cache().addImage("c.png");
    cache().addImage("b.png");
    EXPECT_EQ(cache().getDecodeCount(), decodes) << "b and c were kept";
    cache().addImage("a.png");
    EXPECT_EQ(cache().getDecodeCount(), decodes + 1) << "a went first";

    // 8 * 8 * 4 = 256 bytes against a limit of 138. The sum is 0 afterwards because the pixels of
    // a, b and c are with their textures at this point.
    writePng("big.png", 8, 8);  // larger than the whole limit: never kept
    loadAndDrop("big.png");
    EXPECT_EQ(cache().getKeptPixelBytes(), 0u);

    // The pool has to let go of a, b and c first, so that the removal ends the textures in order.
    step();
    cache().removeAllTextures();  // a, b and c, in that order: b and c stay
    EXPECT_EQ(cache().getKeptPixelBytes(), 2 * kBytesOf4x4);
    // Room for 64 bytes leaves one of the two kept pictures.
    cache().setKeptPixelLimit(kBytesOf4x4);  // a lower limit drops at once
    EXPECT_EQ(cache().getKeptPixelBytes(), kBytesOf4x4);
    EXPECT_LE(cache().getKeptPixelPeak(), 2 * kBytesOf4x4 + 10);
}

TEST_F(TextureCacheTest, KeptPixelsOfAFileThatChangedOrWentAreNotUsed) {
    writePng("a.png", 2, 2);
    loadAndDrop("a.png");
    // Same name, other contents: a width of 5 shows that the file was decoded again and the kept 2
    // x 2 pixels were not used.
    writePng("a.png", 5, 1);
    Texture* changed = cache().addImage("a.png");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->getPixelsWide(), 5);
    EXPECT_EQ(cache().getDecodeCount(), 2);

    step();
    cache().removeUnusedTextures();
    // The pixels have just been kept again, but the file is gone, so the load must fail instead of
    // answering from them.
    ASSERT_EQ(std::remove(file("a.png").c_str()), 0);
    LogCapture log;
    EXPECT_EQ(cache().addImage(file("a.png")), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TextureCacheTest, PrefetchesOfPicturesThatCannotBeHadLogNothingAndKeepNothing) {
    writeFile("text.png", {'n', 'o', 't'});
    LogCapture log;
    cache().prefetchImage("text.png");
    cache().prefetchImage("missing.png");
    // Both prefetches have to be over before the silence checked below means anything.
    waitForTheLoadingThread();
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
    EXPECT_EQ(cache().getKeptPixelBytes(), 0u);

    // A failed prefetch leaves no answer behind: the load tries for itself and reports the
    // failure.
    EXPECT_EQ(cache().addImage("text.png"), nullptr);
    EXPECT_EQ(cache().addImage("missing.png"), nullptr);
    EXPECT_EQ(log.count("text.png"), 1);
    EXPECT_EQ(log.count("missing.png"), 1);

    // A load that joins a prefetch under way reports its failure once.
    log.clear();
    // Only the first four bytes of a PNG signature, so the decode fails.
    writeFile("cut.png", {0x89, 'P', 'N', 'G'});
    cache().prefetchImage("cut.png");
    bool completed = false;
    cache().addImageAsync("cut.png", [&](Texture* texture) {
        EXPECT_EQ(texture, nullptr);
        completed = true;
    });
    stepUntil([&] { return completed; });
    EXPECT_EQ(log.count("cut.png"), 1);
    EXPECT_EQ(log.lines().size(), 1u);

    // Earlier failures are not held against a name: with good files in place both load.
    writePng("text.png", 2, 2);  // once the pictures are good, they load
    writePng("missing.png", 1, 1);
    EXPECT_NE(cache().addImage("text.png"), nullptr);
    EXPECT_NE(cache().addImage("missing.png"), nullptr);
}

// A load asked for while a failed prefetch's answer is on its way to the main thread has a decode
// of its own, which reports the failure; the load hears of it only then.
TEST_F(TextureCacheTest, ALoadAfterAFailedPrefetchIsAnsweredOnceItsFailureIsReported) {
    writeFile("cut.png", {0x89, 'P', 'N', 'G'});
    LogCapture log;
    cache().prefetchImage("cut.png");
    // Polls without running a frame. stepUntil() would also deliver the prefetch's answer, and the
    // load has to be asked for before that happens.
    while (cache().getPendingDecodeCount() != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A large file, so that the load's own decode is still reading it at the next frame.
    std::vector<std::uint8_t> large(32 << 20, 0);
    // Starts as a PNG does, but the rest is zeros, so this decode fails too.
    large[0] = 0x89;
    writeFile("cut.png", large);
    // Stays -1 until the callback runs. A 0 there would mean that the load was answered before its
    // failure had been logged.
    int reportsWhenAnswered = -1;
    cache().addImageAsync("cut.png", [&](Texture* texture) {
        EXPECT_EQ(texture, nullptr);
        reportsWhenAnswered = log.count("cut.png");
    });
    stepUntil([&] { return reportsWhenAnswered >= 0; });
    EXPECT_EQ(reportsWhenAnswered, 1);
    // The total is still one line, so the prefetch's own failure was not reported besides the
    // load's.
    EXPECT_EQ(log.count("cut.png"), 1);
}

TEST_F(TextureCacheTest, ALoadAfterAPrefetchDecodesThePictureOnce) {
    // All four pairings: prefetch finished or still under way, followed by a synchronous or an
    // asynchronous load.
    const struct {
        const char* name;
        bool waitFirst;  // the prefetch has finished before the load
        bool async;
    } cases[] = {
        {"finished, then loaded", true, false},
        {"loaded while under way", false, false},
        {"finished, then loaded asynchronously", true, true},
        {"loaded asynchronously while under way", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new cache, or the decode count and the pixels of the case before would
        // carry over.
        TextureCache::destroyInstance();
        writePng("a.png", 7, 3);
        cache().prefetchImage("a.png");
        cache().prefetchImage("a.png");  // once is enough
        EXPECT_EQ(cache().getTextureForKey("a.png"), nullptr) << "a prefetch adds no texture";
        if (c.waitFirst) {
            waitForTheLoadingThread();
            EXPECT_EQ(cache().getTextureCount(), 0u);
        }
        Texture* texture = nullptr;
        if (c.async) {
            cache().addImageAsync("a.png", [&](Texture* loaded) { texture = loaded; });
            stepUntil([&] { return texture != nullptr; });
        } else {
            texture = cache().addImage("a.png");
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), 7);
        const auto corner = testing_support::testPixel(6, 2);
        // Pixel (6, 2) is the last of the 7 x 3 picture (index 2 * 7 + 6 = 20), so it fills the
        // last four of its 84 bytes.
        EXPECT_TRUE(std::equal(corner.begin(), corner.end(), texture->getPixels().end() - 4));
        // A second decode might still be running or its answer waiting; both have to be over
        // before the counts mean anything.
        waitForTheLoadingThread();
        step();
        EXPECT_EQ(cache().getDecodeCount(), 1);
        EXPECT_EQ(cache().getKeptPixelBytes(), 0u) << "held by the texture alone";
    }
}

// Synchronous and asynchronous loads, prefetches and removals of the same few pictures in a
// shuffled order, under a limit that keeps only some: every load gets the right picture and the
// kept pixels never pass the limit, whatever the loading thread is doing meanwhile.
TEST_F(TextureCacheTest, LoadsPrefetchesAndRemovalsOfTheSamePicturesInterleave) {
    const int kPictures = 6;
    const auto nameOf = [](int i) { return "p" + std::to_string(i) + ".png"; };
    for (int i = 0; i < kPictures; ++i) {
        // The width i + 1 identifies the picture. At 40 rows and 4 bytes a pixel, the six take
        // from 160 to 960 bytes.
        writePng(nameOf(i), i + 1, 40);
    }
    // 1920 bytes, while all six pictures together need 160 * (1 + 2 + 3 + 4 + 5 + 6) = 3360, so
    // some always have to go.
    cache().setKeptPixelLimit(3 * 4 * 40 * 4);
    // The fixed seed gives the same sequence of operations on each run; only the timing of the
    // loading thread varies.
    std::minstd_rand random(17);
    int asked = 0;
    int completed = 0;
    for (int operation = 0; operation < 600; ++operation) {
        const int i = static_cast<int>(random() % kPictures);
        switch (random() % 6) {
            case 0:
                cache().prefetchImage(nameOf(i));
                break;
            case 1: {
                Texture* texture = cache().addImage(nameOf(i));
                ASSERT_NE(texture, nullptr);
                EXPECT_EQ(texture->getPixelsWide(), i + 1);
                break;
            }
            case 2:
                ++asked;
                cache().addImageAsync(nameOf(i), [&completed, i](Texture* texture) {
                    // A null texture leaves the callback here, before the count, so completed
                    // would stay behind asked.
                    ASSERT_NE(texture, nullptr);
                    EXPECT_EQ(texture->getPixelsWide(), i + 1);
                    ++completed;
                });
                break;
            case 3:
                // Removals come at any moment, also while loads and prefetches of the same
                // pictures are under way.
                cache().removeUnusedTextures();
                break;
            case 4:
                cache().removeAllTextures();
                break;
            default:
                step();
                break;
        }
        // Checked after each operation, so a failure points at the step that broke the limit.
        ASSERT_LE(cache().getKeptPixelBytes(), cache().getKeptPixelLimit());
    }
    // No request may be lost: the number of callbacks has to catch up with the number of
    // asynchronous loads.
    stepUntil([&] { return completed == asked; });
    waitForTheLoadingThread();
    EXPECT_LE(cache().getKeptPixelPeak(), cache().getKeptPixelLimit());
    // Shows that pixels were kept at all; if none had been, the limit checks would hold without
    // testing anything.
    EXPECT_GT(cache().getKeptPixelPeak(), 0u);
}

}  // namespace
