// The process-wide texture cache: pictures loaded once, by full path, synchronously or on the
// image-loading thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/FileIo.h"
#include "engine/resources/DecodedPictureCache.h"

namespace eng {

class LoadingThread;
class Texture;

// Textures are kept by the full path that Files::fullPathForFilename gives for the name asked
// for, and the cache holds one reference to each. Pictures are recognised by their content (the
// PNG signature), whatever their file names end in.
//
// A picture that cannot be had gives no texture (null) and one log line: a missing file is
// reported by Files, an unreadable or undecodable one here. Everything but the decoding runs
// on the main thread; so must every call.
//
// Behind the textures the cache keeps, out of sight, the decoded pixels of pictures whose
// textures it dropped and of pictures decoded ahead of need (prefetchImage), bounded in bytes,
// the least recently kept dropped first. Loading such a picture again makes a texture of them
// without reading or decoding the file, unless the file has changed since. What the other calls
// answer does not depend on them: a dropped texture is gone for getTextureForKey all the same.
class TextureCache {
  public:
    using Callback = std::function<void(Texture*)>;

    static TextureCache& instance();
    // Drops the cache: joins the loading thread and releases the cache's textures (those still
    // used elsewhere live on). Pending asynchronous completions are dropped: their callbacks
    // never run, since whatever asked for them may be gone too (tests and shutdown use this).
    // Not from inside a completion.
    static void destroyInstance();

    // The texture of the picture, decoded now when it is not in the cache yet. When the loading
    // thread is decoding it already, this waits for that decode; when it has only been asked
    // to, it decodes here instead. Asynchronous loads of it under way then get this texture.
    Texture* addImage(const std::string& nameOrPath);

    // Loads the picture on the loading thread and calls `callback` on the main thread, from the
    // frame loop, with its texture, or with null when it cannot be had. The texture is in the
    // cache before the callback runs. Completions arrive in the order the pictures finish; one
    // thread decodes them one after another, so that is the order of the requests, except that
    // a picture already in the cache or with its pixels kept (or a missing file) finishes at
    // once and completes on the next frame. Requests for a picture already being loaded (or
    // prefetched) wait for that one decode.
    void addImageAsync(const std::string& nameOrPath, Callback callback);

    // Starts decoding the picture on the loading thread so that a later load, synchronous or not,
    // finds its pixels ready; it adds no texture. Nothing for a picture in the cache, decoded
    // already or being decoded. Logs nothing: a missing or broken picture is reported by the
    // load that asks for it.
    void prefetchImage(const std::string& nameOrPath);

    // The cached texture for a name or full path, or null; loads nothing and logs nothing.
    Texture* getTextureForKey(const std::string& nameOrPath) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& nameOrPath);
    // Drops every texture that only the cache holds. A texture made this frame is also held by
    // the autorelease pool until the frame ends, so it survives until then.
    void removeUnusedTextures();
    void removeAllTextures();

    std::size_t getTextureCount() const { return textures_.size(); }
    // Pictures read and decoded so far (failures included), on either thread; for diagnostics.
    int getDecodeCount() const { return decodeCount_.load(); }

    // Pictures handed to the loading thread and not decoded yet; for diagnostics.
    std::size_t getPendingDecodeCount() const;

    // The decoded pixels kept behind the textures, in bytes; for diagnostics.
    std::size_t getKeptPixelBytes() const { return kept_.size(); }
    std::size_t getKeptPixelLimit() const { return kept_.limit(); }
    std::size_t getKeptPixelPeak() const { return kept_.peak(); }
    // A lower limit drops kept pixels at once.
    void setKeptPixelLimit(std::size_t bytes) { kept_.setLimit(bytes); }
    static constexpr std::size_t kDefaultKeptPixelLimit = std::size_t{64} << 20;

  private:
    struct Entry {
        Texture* texture;  // retained
        fileio::FileStamp stamp;
    };
    // A decode handed to the loading thread. `report`: log a failure (someone asked for the
    // picture itself, not only for a prefetch).
    struct PendingDecode {
        bool started = false;
        bool report = false;
    };
    // What a loading-thread decode brings back to the main thread.
    struct DecodeOutcome {
        bool decoded = false;  // false: skipped (loaded here meanwhile, or already kept)
        std::shared_ptr<const DecodedPicture> picture;  // null when it was skipped or failed
    };

    TextureCache();
    ~TextureCache();

    std::string keyFor(const std::string& nameOrPath) const;
    Texture* find(const std::string& path) const;
    Texture* insert(const std::string& path, const DecodedPicture& picture);
    // Drops the cache's reference, keeping the pixels behind.
    void drop(const std::string& path, const Entry& entry);
    // Reads and decodes the file; null with the reason in `failure`. Safe on any thread.
    std::shared_ptr<const DecodedPicture> decodeFile(const std::string& path, std::string& failure);
    // decodeFile, with the failure logged.
    std::shared_ptr<const DecodedPicture> decodeAndReport(const std::string& path);
    // The picture's kept pixels, once any decode of it on the loading thread is out of the way:
    // one not started yet is called off, one under way is waited for.
    std::shared_ptr<const DecodedPicture> claimDecoded(const std::string& path);
    std::shared_ptr<const DecodedPicture> takeKept(const std::string& path);
    // Hands the picture to the loading thread unless it is being decoded there already.
    void startDecode(const std::string& path, bool report);
    DecodeOutcome runDecode(const std::string& path);
    // Main thread: answers the loads waiting for the picture, unless a later decode of it (one
    // that a load started after this decode ended) is still to answer them.
    void finishDecode(const std::string& path, const DecodeOutcome& outcome);
    bool isDecodePending(const std::string& path) const;

    std::map<std::string, Entry> textures_;                 // by full path
    std::map<std::string, std::vector<Callback>> waiting_;  // by full path, being decoded
    std::atomic<int> decodeCount_{0};
    DecodedPictureCache kept_{kDefaultKeptPixelLimit};
    mutable std::mutex decodeMutex_;
    std::condition_variable decodeFinished_;
    std::unordered_map<std::string, PendingDecode> pending_;  // by full path; decodeMutex_
    // Posted completions check it so that none reaches a destroyed cache.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<LoadingThread> loader_;
};

}  // namespace eng
