// Textures reach the renderer once, when first drawn, and leave it with the engine's texture:
// cache removals free the renderer's copies, and a renderer that goes first takes them back.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "render/RenderTest.h"

namespace {

class TextureLifetimeTest : public render_testing::RenderTest {
  protected:
    // Counts the textures held by the fixture's own renderer, so it cannot be called once that
    // renderer is reset.
    std::size_t copies() const { return renderer->renderer().getTextureCount(); }
};

TEST_F(TextureLifetimeTest, ATextureIsCopiedOnceWhenFirstDrawnAndFreedWhenTheCacheDropsIt) {
    eng::TextureCache& cache = eng::TextureCache::instance();
    eng::Sprite* first = eng::Sprite::create("card_bg@2x.png");
    ASSERT_NE(first, nullptr);
    eng::Texture* texture = first->getTexture();
    scene->addChild(first);
    EXPECT_EQ(copies(), 0u) << "nothing before it is drawn";
    draw();
    EXPECT_EQ(copies(), 1u);
    EXPECT_EQ(texture->getBindingCount(), 1u);

    scene->addChild(eng::Sprite::create("card_bg@2x.png"));
    draw();
    // A second draw of the same list shows that drawing again adds no copy either.
    draw();
    EXPECT_EQ(copies(), 1u) << "the same picture twice is one copy";

    scene->removeAllChildren();
    // Created sprites are also held by the autorelease pool. Until it drains they keep their
    // texture, and removeUnusedTextures would find it still in use.
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(copies(), 1u) << "the cache still holds the texture";
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("card_bg@2x.png"), nullptr);
    EXPECT_EQ(copies(), 0u) << "the copy went with the engine texture";
}

TEST_F(TextureLifetimeTest, RemovingEveryTextureFreesTheCopiesOfThoseNoNodeHolds) {
    eng::Sprite* kept = eng::Sprite::create("card_bg@2x.png");
    scene->addChild(kept);
    scene->addChild(eng::Sprite::create("opac_back@2x.png"));
    draw();
    ASSERT_EQ(copies(), 2u);
    // The last child is the second sprite, so `kept` stays on stage and goes on holding its
    // texture after the cache lets go.
    scene->removeChild(scene->getChildren().back());
    eng::AutoreleasePool::current().drain();
    eng::TextureCache::instance().removeAllTextures();
    EXPECT_EQ(copies(), 1u) << "the shown sprite keeps its texture, and so its copy";
    draw();
    EXPECT_EQ(copies(), 1u);
}

TEST_F(TextureLifetimeTest, ARendererThatGoesFirstTakesItsCopiesBack) {
    eng::Sprite* sprite = eng::Sprite::create("card_bg@2x.png");
    scene->addChild(sprite);
    draw();
    // Fetched while the sprite is on stage; the sprite keeps the texture alive after the renderer
    // is gone, so the count can still be read.
    eng::Texture* texture = sprite->getTexture();
    ASSERT_EQ(texture->getBindingCount(), 1u);
    renderer.reset();
    // The texture must forget the destroyed renderer, or it would later try to free a copy there.
    EXPECT_EQ(texture->getBindingCount(), 0u);
}

TEST_F(TextureLifetimeTest, TwoRenderersKeepACopyEachAndFreeOnlyTheirOwn) {
    eng::Sprite* sprite = eng::Sprite::create("card_bg@2x.png");
    scene->addChild(sprite);
    auto second = render_testing::frameSizedRenderer();
    draw();
    // draw() uses only the fixture's renderer, so the second one is given the same list by hand.
    // Each then has its own binding on the one texture.
    second->drawFrame(render_testing::currentDrawList());
    eng::Texture* texture = sprite->getTexture();
    EXPECT_EQ(texture->getBindingCount(), 2u);
    second.reset();
    EXPECT_EQ(texture->getBindingCount(), 1u);
    // The first renderer's copy survives the second one's end.
    EXPECT_EQ(copies(), 1u);
}

}  // namespace
