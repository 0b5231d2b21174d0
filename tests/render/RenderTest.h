// A fixture for drawing made-up scenes offscreen: the game's window (1920 x 1280 pixels over
// the 960 x 640 design, fixed width, so two pixels a unit), a running scene on a black
// backdrop, and pictures made in memory.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/render/OffscreenRenderer.h"
#include "render/FramePixels.h"
#include "support/AssetTree.h"
#include "support/EngineTest.h"

namespace eng {
class Texture;
}

namespace render_testing {

class RenderTest : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // An opaque picture of `width` x `height` texels whose texel (x, y), origin top-left, is
    // `paint(x, y)`.
    template <class Paint>
    static eng::Texture* picture(int width, int height, Paint paint);
    static eng::Texture* plainPicture(int width, int height, eng::Rgba colour);

    // The running scene as the director draws it now.
    Frame draw() { return Frame(*renderer, currentDrawList()); }
    Frame draw(const std::vector<eng::Node*>& drawList) { return Frame(*renderer, drawList); }

    eng::Scene* scene = nullptr;
    std::unique_ptr<eng::render::OffscreenRenderer> renderer;

  private:
    testing_support::ScopedAssetTree assets_;
};

eng::Texture* makePicture(int width, int height, std::vector<std::uint8_t> rgba);

template <class Paint>
eng::Texture* RenderTest::picture(int width, int height, Paint paint) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const eng::Rgba colour = paint(x, y);
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
        }
    }
    return makePicture(width, height, std::move(rgba));
}

}  // namespace render_testing
