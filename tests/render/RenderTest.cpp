// The made-up scenes' fixture.
#include "render/RenderTest.h"

#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace render_testing {

// Sets the frame size and design resolution before it starts the scene and creates the renderer,
// which takes its size from the director.
void RenderTest::SetUp() {
    EngineTest::SetUp();
    eng::Director& director = eng::Director::instance();
    director.setFrameSize(eng::Size(1920, 1280));
    director.setDesignResolutionSize(960, 640, eng::ResolutionPolicy::FixedWidth);
    scene = runScene();
    renderer = frameSizedRenderer();
    ASSERT_NE(renderer, nullptr);
}

void RenderTest::TearDown() {
    renderer.reset();
    EngineTest::TearDown();
    // The texture cache goes last, after the renderer and the engine fixture, so the next test
    // starts without this one's pictures.
    eng::TextureCache::destroyInstance();
}

// The bytes are handed on without a check of their number.
eng::Texture* makePicture(int width, int height, std::vector<std::uint8_t> rgba) {
    return eng::Texture::create(width, height, std::move(rgba));
}

eng::Texture* RenderTest::plainPicture(int width, int height, eng::Rgba colour) {
    return picture(width, height, [colour](int, int) { return colour; });
}

}  // namespace render_testing
