// The process-wide texture cache: pictures loaded once, by full path, synchronously or on the
// image-loading thread.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class LoadingThread;
class Texture;
struct DecodedImage;

// Textures are kept by the full path that Files::fullPathForFilename gives for the name asked
// for, and the cache holds one reference to each. Pictures are recognised by their content (the
// PNG signature), whatever their file names end in.
//
// A picture that cannot be had gives no texture (null) and one log line: a missing file is
// reported by Files, an unreadable or undecodable one here. Everything but the decoding runs
// on the main thread; so must every call.
class TextureCache {
  public:
    using Callback = std::function<void(Texture*)>;

    static TextureCache& instance();
    // Drops the cache: joins the loading thread and releases the cache's textures (those still
    // used elsewhere live on). Pending asynchronous completions are dropped: their callbacks
    // never run, since whatever asked for them may be gone too (tests and shutdown use this).
    // Not from inside a completion.
    static void destroyInstance();

    // The texture of the picture, decoded now when it is not in the cache yet (also when an
    // asynchronous load of it is under way; that load's callbacks then get this texture).
    Texture* addImage(const std::string& nameOrPath);

    // Loads the picture on the loading thread and calls `callback` on the main thread, from the
    // frame loop, with its texture, or with null when it cannot be had. The texture is in the
    // cache before the callback runs. Completions arrive in the order the pictures finish; one
    // thread decodes them one after another, so that is the order of the requests, except that
    // a picture already in the cache (or a missing file) finishes at once and completes on the
    // next frame. Requests for a picture already being loaded wait for that one decode.
    void addImageAsync(const std::string& nameOrPath, Callback callback);

    // The cached texture for a name or full path, or null; loads nothing and logs nothing.
    Texture* getTextureForKey(const std::string& nameOrPath) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& nameOrPath);
    // Drops every texture that only the cache holds. A texture made this frame is also held by
    // the autorelease pool until the frame ends, so it survives until then.
    void removeUnusedTextures();
    void removeAllTextures();

    std::size_t getTextureCount() const { return textures_.size(); }
    // Pictures read and decoded so far (failures included), on either path; for diagnostics.
    int getDecodeCount() const { return decodeCount_.load(); }

  private:
    TextureCache();
    ~TextureCache();

    std::string keyFor(const std::string& nameOrPath) const;
    Texture* find(const std::string& path) const;
    Texture* insert(const std::string& path, DecodedImage& image);
    // Reads and decodes the file; null with one log line on failure. Safe on any thread.
    std::shared_ptr<DecodedImage> decodeFile(const std::string& path);
    void finishAsync(const std::string& path, const std::shared_ptr<DecodedImage>& image);

    std::map<std::string, Texture*> textures_;              // by full path, retained
    std::map<std::string, std::vector<Callback>> waiting_;  // by full path, being decoded
    std::atomic<int> decodeCount_{0};
    // Posted completions check it so that none reaches a destroyed cache.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<LoadingThread> loader_;
};

}  // namespace eng
