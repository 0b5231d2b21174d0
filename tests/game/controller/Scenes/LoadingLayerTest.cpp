// The loading screen: what it builds, how it counts the pictures and sheets as they come back,
// and when its completion runs against the animation's cycles.
#include "controller/Scenes/LoadingLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/DialogTest.h"
#include "support/LogCapture.h"
#include "support/MainThreadPump.h"

namespace {

using Files = std::vector<std::string>;

const double kCycleSeconds = 43 * 0.032894738;
const double kFrameSeconds = 1.0 / 60;
const double kRealTimeout = 30;
const int kAnimationSheetCount = 5;  // decoded while the layer is made

const Files kMapBackgrounds = {"quindle_map_bg_6.pvr.ccz", "quindle_map_bg_5.pvr.ccz",
                               "quindle_map_bg_4.pvr.ccz", "quindle_map_bg_3.pvr.ccz",
                               "quindle_map_bg_2.pvr.ccz", "quindle_map_bg_1.pvr.ccz"};
const Files kFlamingoSheets = {
    "kenya/lake_nakuru/flamingo/flamingo_1_0@2x.", "kenya/lake_nakuru/flamingo/flamingo_1_1@2x.",
    "kenya/lake_nakuru/flamingo/flamingo_2_0@2x.", "kenya/lake_nakuru/flamingo/flamingo_2_1@2x.",
    "kenya/lake_nakuru/flamingo/flamingo_3@2x."};

class LoadingLayerTest : public testing_support::DialogTest {
  protected:
    // Makes the layer on the running scene, which then owns it; its animation starts now.
    LoadingLayer* show(const Files& pictures, const Files& sheets) {
        layer = new LoadingLayer(pictures, sheets, [this] {
            ++completions;
            completedAt = animationSeconds();
        });
        scene->addChild(layer);
        layer->release();
        startedAt = eng::Clock::monotonicSeconds();
        return layer;
    }

    // Animation time so far: the layer's actions step with every frame's time.
    double animationSeconds() const { return eng::Clock::monotonicSeconds() - startedAt; }

    // Runs the main thread's queue, without frames, until everything is in the caches.
    void waitUntilLoaded() {
        ASSERT_TRUE(testing_support::pumpMainThreadUntil(
            [this] { return layer->isEverythingLoaded(); }, kRealTimeout));
    }

    // Steps frames until the completion has run, for at most `seconds` of animation time.
    void stepUntilCompleted(double seconds) {
        loop.runUntil([this] { return completions > 0; },
                      static_cast<int>(seconds / kFrameSeconds) + 1);
    }

    static bool isEffectPlaying(const std::string& path) {
        for (const eng::AudioEngine::Effect& effect :
             eng::AudioEngine::instance().activeEffects()) {
            if (effect.path == path && effect.loop)
                return true;
        }
        return false;
    }

    LoadingLayer* layer = nullptr;
    int completions = 0;
    double completedAt = -1;
    double startedAt = 0;
};

TEST_F(LoadingLayerTest, EmptiesBothCachesThenShowsTheBackdropAnimationAndSound) {
    eng::TextureCache& textures = eng::TextureCache::instance();
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    ASSERT_NE(textures.addImage("quindle_map_bg_1.pvr.ccz"), nullptr);
    frames.addSpriteFramesWithFile("kenya/lake_nakuru/flamingo/flamingo_3@2x.plist");
    ASSERT_TRUE(frames.isSheetLoaded("kenya/lake_nakuru/flamingo/flamingo_3@2x.plist"));

    show({"quindle_map_bg_2.pvr.ccz"}, {});

    EXPECT_EQ(textures.getTextureForKey("quindle_map_bg_1.pvr.ccz"), nullptr);
    EXPECT_FALSE(frames.isSheetLoaded("kenya/lake_nakuru/flamingo/flamingo_3@2x.plist"));
    EXPECT_EQ(textures.getTextureCount(), static_cast<std::size_t>(kAnimationSheetCount));
    for (int sheet = 0; sheet < kAnimationSheetCount; ++sheet) {
        EXPECT_TRUE(frames.isSheetLoaded("loading/loading_" + std::to_string(sheet) + ".plist"));
    }

    const std::vector<eng::ColorLayer*> backdrops = childrenOf<eng::ColorLayer>(layer);
    ASSERT_EQ(backdrops.size(), 1u);
    EXPECT_EQ(backdrops[0]->getLocalZOrder(), -5);
    EXPECT_EQ(backdrops[0]->getColor(), eng::Rgb(132, 201, 236));
    EXPECT_EQ(backdrops[0]->getOpacity(), 255);
    EXPECT_EQ(backdrops[0]->getContentSize(), eng::Size(960, 640));
    EXPECT_EQ(backdrops[0]->getScale(), 2.0f);

    eng::Sprite* animation = layer->getAnimationSprite();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getParent(), layer);
    EXPECT_EQ(animation->getLocalZOrder(), -4);
    EXPECT_EQ(animation->getScale(), 0.5f);
    EXPECT_EQ(animation->getPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(animation->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(isEffectPlaying("loading_sound.mp4"));
    EXPECT_EQ(layer->getLoadedCount(), 0);
    EXPECT_FALSE(layer->isEverythingLoaded());

    // Half a cycle in, the animation shows its middle frames.
    loop.runFor(kCycleSeconds / 2);
    eng::SpriteFrame* middle = frames.getSpriteFrameByName("loading_21.png");
    eng::SpriteFrame* next = frames.getSpriteFrameByName("loading_22.png");
    EXPECT_TRUE(animation->isFrameDisplayed(middle) || animation->isFrameDisplayed(next));
}

// The login's six backgrounds, all in before the first cycle ends: the completion still waits
// for that end, runs once, and leaves the animation frozen on its last frame and silent.
TEST_F(LoadingLayerTest, PicturesLoadedEarlyCompleteAtTheFirstCycleEndExactlyOnce) {
    show(kMapBackgrounds, {});
    waitUntilLoaded();
    EXPECT_EQ(layer->getLoadedCount(), 6);
    for (const std::string& picture : kMapBackgrounds) {
        EXPECT_NE(eng::TextureCache::instance().getTextureForKey(picture), nullptr) << picture;
    }
    EXPECT_EQ(animationSeconds(), 0.0);
    layer->didLoadPlistTexture(nullptr);  // no sheet is loading: a stray call changes nothing
    EXPECT_EQ(layer->getLoadedCount(), 6);

    stepUntilCompleted(2 * kCycleSeconds);
    EXPECT_EQ(completions, 1);
    EXPECT_GE(completedAt, kCycleSeconds - 1e-4);
    EXPECT_LT(completedAt, kCycleSeconds + kFrameSeconds);

    eng::Sprite* animation = layer->getAnimationSprite();
    EXPECT_EQ(animation->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(eng::AudioEngine::instance().activeEffects().empty());
    EXPECT_TRUE(animation->isFrameDisplayed(
        eng::SpriteFrameCache::instance().getSpriteFrameByName("loading_42.png")));

    loop.runFor(4 * kCycleSeconds);
    EXPECT_EQ(completions, 1);
}

// Loading that ends after the first cycle end completes at the next one, never in between.
TEST_F(LoadingLayerTest, LoadingEndingMidCycleCompletesAtThatCycleEnd) {
    show(kMapBackgrounds, {});
    // One long frame passes the first cycle end before any completion can be delivered.
    eng::Clock::advance(1.5 - kFrameSeconds);
    step();
    ASSERT_GT(animationSeconds(), kCycleSeconds);
    waitUntilLoaded();
    EXPECT_EQ(completions, 0);

    stepUntilCompleted(2 * kCycleSeconds);
    EXPECT_EQ(completions, 1);
    EXPECT_GE(completedAt, 2 * kCycleSeconds - 1e-4);
    EXPECT_LT(completedAt, 2 * kCycleSeconds + kFrameSeconds);
}

TEST_F(LoadingLayerTest, PicturesAndSheetsThatCannotBeHadStillCount) {
    testing_support::LogCapture log;
    show({"no_such_picture.png", "quindle_map_bg_1.pvr.ccz"},
         {"no_such_sheet.", "kenya/lake_nakuru/flamingo/flamingo_3@2x."});
    waitUntilLoaded();
    EXPECT_EQ(layer->getLoadedCount(), 4);
    EXPECT_TRUE(log.contains("no_such_picture.png"));
    EXPECT_TRUE(log.contains("no_such_sheet.plist"));
    EXPECT_TRUE(eng::SpriteFrameCache::instance().isSheetLoaded(
        "kenya/lake_nakuru/flamingo/flamingo_3@2x.plist"));
    stepUntilCompleted(2 * kCycleSeconds);
    EXPECT_EQ(completions, 1);
}

// Pictures are all asked for at once; each sheet only after the pictures and the sheet before
// it are in, and its frames are on the picture that was just loaded.
TEST_F(LoadingLayerTest, SheetsLoadOneAfterAnotherAfterThePictures) {
    struct Case {
        const char* name;
        Files pictures;
    };
    const Case cases[] = {
        {"sheets only", {}},
        {"pictures first", {"kenya/lake_nakuru/lake_nakuru@2x.png", "quindle_map_bg_1.pvr.ccz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A first visit each time: no pixels kept from the case before, so every file decodes.
        eng::SpriteFrameCache::destroyInstance();
        eng::TextureCache::destroyInstance();
        eng::TextureCache& textures = eng::TextureCache::instance();
        eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
        completions = 0;
        const int decodesBefore = textures.getDecodeCount();
        show(c.pictures, kFlamingoSheets);
        const int pictureCount = static_cast<int>(c.pictures.size());

        const auto decodedByLayer = [&] {
            return textures.getDecodeCount() - decodesBefore - kAnimationSheetCount;
        };
        const auto sheetsIn = [&] {
            int in = 0;
            for (const std::string& base : kFlamingoSheets)
                in += frames.isSheetLoaded(base + "plist") ? 1 : 0;
            return in;
        };
        // Checked after every task the main thread runs; no frame is stepped, so the first
        // request was made by the constructor.
        bool orderHeld = true;
        ASSERT_TRUE(testing_support::pumpMainThreadUntil(
            [&] {
                const int loaded = layer->getLoadedCount();
                const int allowed = loaded < pictureCount ? pictureCount : loaded + 1;
                orderHeld = orderHeld && decodedByLayer() <= allowed &&
                            sheetsIn() == std::max(0, loaded - pictureCount);
                return layer->isEverythingLoaded();
            },
            kRealTimeout));
        EXPECT_TRUE(orderHeld);
        EXPECT_EQ(layer->getLoadedCount(), pictureCount + 5);
        EXPECT_EQ(decodedByLayer(), pictureCount + 5);
        for (const std::string& base : kFlamingoSheets) {
            eng::Texture* picture = textures.getTextureForKey(base + "png");
            ASSERT_NE(picture, nullptr) << base;
            EXPECT_TRUE(frames.isSheetLoaded(base + "plist")) << base;
        }
        eng::SpriteFrame* flamingo = frames.getSpriteFrameByName("flamingo_3_0@2x.png");
        ASSERT_NE(flamingo, nullptr);
        EXPECT_EQ(flamingo->getTexture(),
                  textures.getTextureForKey("kenya/lake_nakuru/flamingo/flamingo_3@2x.png"));
        stepUntilCompleted(2 * kCycleSeconds);
        EXPECT_EQ(completions, 1);
        layer->removeFromParent();
    }
}

// A layer that goes before its files come back leaves the caches to them and hears nothing.
TEST_F(LoadingLayerTest, ALayerGoneBeforeItsCompletionsLeavesTheCachesAlone) {
    show({"quindle_map_bg_1.pvr.ccz"}, {"kenya/lake_nakuru/flamingo/flamingo_3@2x."});
    layer->removeFromParent();  // the last reference: the layer is destroyed here
    layer = nullptr;

    eng::TextureCache& textures = eng::TextureCache::instance();
    ASSERT_TRUE(testing_support::pumpMainThreadUntil(
        [&] { return textures.getTextureForKey("quindle_map_bg_1.pvr.ccz") != nullptr; },
        kRealTimeout));
    EXPECT_EQ(textures.getTextureCount(), static_cast<std::size_t>(kAnimationSheetCount + 1));
    EXPECT_TRUE(eng::SpriteFrameCache::instance().isSheetLoaded("loading/loading_0.plist"));
    EXPECT_EQ(textures.getTextureForKey("kenya/lake_nakuru/flamingo/flamingo_3@2x.png"), nullptr);
    loop.runFor(2 * kCycleSeconds);
    EXPECT_EQ(completions, 0);
}

}  // namespace
