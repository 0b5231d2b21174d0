// A picture in memory: its size, pixel format and (when decoded) its RGBA pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Size.h"

namespace eng {

// What a renderer made of a texture: its own copy of the pixels on the drawing side. The
// texture owns its bindings and destroys them with itself (main thread), so the renderer's copy
// goes when the engine's texture goes, whoever dropped the last reference: a cache removal, a
// sprite, a finished task.
class TextureBinding {
  public:
    virtual ~TextureBinding() = default;
};

class Texture : public Object {
  public:
    enum class PixelFormat { RGBA8888, RGBA4444, RGB565, RGB888, A8 };

    using Pixels = std::vector<std::uint8_t>;

    // A texture of the given size; `pixels` holds width * height RGBA bytes or is empty.
    static Texture* create(int width, int height, Pixels pixels = {}, const std::string& path = "");
    // The same on pixels shared with others (the texture cache's kept pictures); never changed.
    static Texture* create(int width, int height, std::shared_ptr<const Pixels> pixels,
                           const std::string& path);
    bool init() { return true; }
    Texture();
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }
    // The file it was loaded from, or "".
    const std::string& getPath() const { return path_; }
    PixelFormat getPixelFormat() const { return format_; }
    const Pixels& getPixels() const { return *pixels_; }
    const std::shared_ptr<const Pixels>& getSharedPixels() const { return pixels_; }

    // The binding that `owner` (a renderer) made of this texture, or null. One binding per
    // owner; a new one replaces the owner's earlier one.
    TextureBinding* getBinding(const void* owner) const;
    void setBinding(const void* owner, std::unique_ptr<TextureBinding> binding);
    // Destroys `owner`'s binding, if any (a renderer that goes before the texture).
    void dropBinding(const void* owner);
    std::size_t getBindingCount() const { return bindings_.size(); }
    // Textures alive in the process, in the cache or not; for diagnostics.
    static long getLiveCount();

    // The format new textures are made in.
    static void setDefaultPixelFormat(PixelFormat format);
    static PixelFormat getDefaultPixelFormat();

  private:
    int width_ = 0;
    int height_ = 0;
    std::string path_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    std::shared_ptr<const Pixels> pixels_;
    std::vector<std::pair<const void*, std::unique_ptr<TextureBinding>>> bindings_;
};

}  // namespace eng
