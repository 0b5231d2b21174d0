// Texture bookkeeping on the main thread; reading and decoding on the loading thread.
#include "engine/platform/TextureCache.h"

#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Files.h"
#include "engine/platform/LoadingThread.h"
#include "engine/platform/PngDecoder.h"
#include "engine/scene/Texture.h"

namespace eng {
namespace {

// Keeps one retained texture per full path and loads missing ones, either on the spot or through a
// loading thread that is started by the first asynchronous miss. Both routes share decodeFile,
// which touches neither map and so can run off the main thread, and insert, which files the result
// in textures_. Callbacks for a path being decoded wait in waiting_ until finishAsync, posted back
// to the main thread, gives them all the same answer. The two maps have no lock, so only
// main-thread code may touch them.
TextureCache* cacheInstance = nullptr;

// Keeps a texture alive inside a posted task, whether or not the task ever runs.
std::shared_ptr<Texture> holdTexture(Texture* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    texture->retain();
    return std::shared_ptr<Texture>(texture, [](Texture* held) { held->release(); });
}

}  // namespace

TextureCache& TextureCache::instance() {
    if (cacheInstance == nullptr) {
        cacheInstance = new TextureCache();
    }
    return *cacheInstance;
}

void TextureCache::destroyInstance() {
    delete cacheInstance;
    cacheInstance = nullptr;
}

TextureCache::TextureCache() = default;

// Loader tasks use `this`, so their thread has to end while the members still exist. alive_ goes
// with the members after this body; completions already posted then find their weak pointer
// expired and leave the destroyed cache alone.
TextureCache::~TextureCache() {
    loader_.reset();  // no decode runs or posts past this point
    removeAllTextures();
}

Texture* TextureCache::addImage(const std::string& nameOrPath) {
    const std::string path = Files::instance().fullPathForFilename(nameOrPath);
    if (path.empty()) {
        return nullptr;
    }
    if (Texture* texture = find(path)) {
        return texture;
    }
    std::shared_ptr<DecodedImage> image = decodeFile(path);
    return image != nullptr ? insert(path, *image) : nullptr;
}

void TextureCache::addImageAsync(const std::string& nameOrPath, Callback callback) {
    const std::string path = Files::instance().fullPathForFilename(nameOrPath);
    Texture* cached = path.empty() ? nullptr : find(path);
    if (path.empty() || cached != nullptr) {
        // Posted even though the answer is already known, so the callback does not run inside
        // addImageAsync. The held reference keeps a cached texture valid if it is removed from the
        // cache before the task runs.
        std::weak_ptr<bool> alive = alive_;
        std::shared_ptr<Texture> held = holdTexture(cached);
        MainThread::post([alive, held, callback = std::move(callback)] {
            if (!alive.expired()) {
                callback(held.get());
            }
        });
        return;
    }
    std::vector<Callback>& waiting = waiting_[path];
    waiting.push_back(std::move(callback));
    // Three requests for one path during its decode make a list of three callbacks but one loader
    // task: only the request that brings the size to 1 goes on.
    if (waiting.size() > 1) {
        return;  // the first request's decode serves this one too
    }
    if (loader_ == nullptr) {
        loader_ = std::make_unique<LoadingThread>();
    }
    std::weak_ptr<bool> alive = alive_;
    loader_->run([this, alive, path] {
        std::shared_ptr<DecodedImage> image = decodeFile(path);
        MainThread::post([this, alive, path, image] {
            if (!alive.expired()) {
                finishAsync(path, image);
            }
        });
    });
}

void TextureCache::finishAsync(const std::string& path,
                               const std::shared_ptr<DecodedImage>& image) {
    auto entry = waiting_.find(path);
    if (entry == waiting_.end()) {
        return;
    }
    // The list is taken out and its entry erased before any callback runs, so a callback that asks
    // for the same path again starts a new entry instead of growing the list being walked.
    std::vector<Callback> callbacks = std::move(entry->second);
    waiting_.erase(entry);
    Texture* texture = find(path);  // a synchronous load may have come first
    if (texture == nullptr && image != nullptr) {
        texture = insert(path, *image);
    }
    // A callback may empty the cache; the others still get a live texture.
    std::shared_ptr<Texture> held = holdTexture(texture);
    for (const Callback& callback : callbacks) {
        callback(texture);
    }
}

std::shared_ptr<DecodedImage> TextureCache::decodeFile(const std::string& path) {
    // Atomic because addImage on the main thread and a loader task can get here at the same time.
    ++decodeCount_;
    std::string bytes;
    if (int error = fileio::readWhole(path, bytes); error != 0) {
        // strerror is not safe off the main thread; the category's message is.
        log("TextureCache: cannot read %s: %s", path.c_str(),
            std::generic_category().message(error).c_str());
        return nullptr;
    }
    auto image = std::make_shared<DecodedImage>();
    std::string reason;
    if (!decodePng(bytes.data(), bytes.size(), *image, reason)) {
        log("TextureCache: cannot decode %s: %s", path.c_str(), reason.c_str());
        return nullptr;
    }
    return image;
}

// Callers check find(path) first, because assigning over an existing entry would lose the cache's
// reference to the old texture. The pixels are moved out of `image`, so it must not be inserted
// twice.
Texture* TextureCache::insert(const std::string& path, DecodedImage& image) {
    Texture* texture = Texture::create(image.width, image.height, std::move(image.rgba), path);
    if (texture != nullptr) {
        texture->retain();
        textures_[path] = texture;
    }
    return texture;
}

std::string TextureCache::keyFor(const std::string& nameOrPath) const {
    // A name that is already a key is used as it is, so a cached full path is still found after
    // its file has gone. An unknown name without a file also comes back unchanged: find then
    // misses it, and fullPathForFilename, which would log it, is not called.
    if (textures_.count(nameOrPath) != 0 || !Files::instance().isFileExist(nameOrPath)) {
        return nameOrPath;
    }
    return Files::instance().fullPathForFilename(nameOrPath);
}

Texture* TextureCache::find(const std::string& path) const {
    auto entry = textures_.find(path);
    return entry != textures_.end() ? entry->second : nullptr;
}

Texture* TextureCache::getTextureForKey(const std::string& nameOrPath) const {
    return find(keyFor(nameOrPath));
}

void TextureCache::removeTexture(Texture* texture) {
    // Searches by pointer because the map is ordered by path. Null matches no entry, since insert
    // stores only real textures, so removeTextureForKey can pass on the null of an unknown name.
    for (auto entry = textures_.begin(); entry != textures_.end(); ++entry) {
        if (entry->second == texture) {
            textures_.erase(entry);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& nameOrPath) {
    removeTexture(getTextureForKey(nameOrPath));
}

void TextureCache::removeUnusedTextures() {
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        // A count of 1 is the cache's own reference.
        if (entry->second->referenceCount() == 1) {
            entry->second->release();
            entry = textures_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture*> textures;
    // Swapped out first, so textures_ is already empty when the releases run. Loads under way stay
    // in waiting_ and still add their textures when they finish.
    textures.swap(textures_);
    for (auto& entry : textures) {
        entry.second->release();
    }
}

}  // namespace eng
