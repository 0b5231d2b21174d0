// One frame: the design-to-target mapping, then each node of the draw list in order.
#include "engine/render/Renderer.h"

#include <SDL.h>

#include "engine/render/DrawBatch.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/NodePainter.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace eng {
namespace render {
namespace {

// Scene points (origin lower-left, y up, design units) to target pixels (origin top-left).
Transform sceneToTarget(const Director& director, const Letterbox& letterbox) {
    const Vec2& viewport = director.getViewportOrigin();
    const float height = director.getWinSize().height;
    Transform toFrame;
    toFrame.a = director.getScaleX();
    // The negative scale turns y over and the offset below brings it back into view: with scale 2,
    // height 320 and the viewport at 0, scene y 0 lands at 640 and y 320 at 0.
    toFrame.d = -director.getScaleY();
    toFrame.tx = viewport.x;
    toFrame.ty = viewport.y + height * director.getScaleY();
    Transform toTarget;
    toTarget.a = toTarget.d = letterbox.scale;
    toTarget.tx = letterbox.offset.x;
    toTarget.ty = letterbox.offset.y;
    return toTarget * toFrame;
}

}  // namespace

// Members are initialised in the order the class declares them, so painter_ has to stay declared
// after the batch, textures and glyphs it is built from.
Renderer::Renderer(SDL_Renderer* renderer, bool smooth)
    : renderer_(renderer),
      textures_(std::make_unique<TextureStore>(renderer, smooth)),
      glyphs_(std::make_unique<GlyphAtlas>(renderer)),
      batch_(std::make_unique<DrawBatch>(renderer)),
      painter_(std::make_unique<NodePainter>(*batch_, *textures_, *glyphs_)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    // Taken down by hand in reverse order of construction: the SDL renderer must outlive the
    // textures made from it, and members left to themselves would be destroyed only after
    // SDL_DestroyRenderer.
    painter_.reset();
    batch_.reset();
    glyphs_.reset();
    textures_.reset();
    SDL_DestroyRenderer(renderer_);
}

void Renderer::drawFrame(const std::vector<Node*>& drawList) {
    const Director& director = Director::instance();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // Fitted anew each frame, so a change of output size or frame size shows in the next drawing
    // and in getLetterbox.
    letterbox_ = Letterbox::fit(director.getFrameSize(), static_cast<float>(width),
                                static_cast<float>(height));
    batch_->setTargetSize(width, height);
    glyphs_->trim();
    SDL_RenderSetClipRect(renderer_, nullptr);
    batch_->use(nullptr, nullptr, std::nullopt);
    // SDL_RenderClear fills with the current draw colour, so black has to be set before it.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The painter needs this frame's mapping before the first node, as the letterbox and the
    // director's scale may have changed.
    painter_->beginFrame(sceneToTarget(director, letterbox_));
    for (Node* node : drawList)
        painter_->paint(*node);
    batch_->flush();
    batch_->use(nullptr, nullptr, std::nullopt);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

std::size_t Renderer::getTextureCount() const {
    return textures_->size();
}

std::size_t Renderer::getGlyphPageCount() const {
    return glyphs_->pageCount();
}

}  // namespace render
}  // namespace eng
