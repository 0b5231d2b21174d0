// Texture bookkeeping on the main thread; reading and decoding on the loading thread.
#include "engine/resources/TextureCache.h"

#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/WaitCounters.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Files.h"
#include "engine/platform/PngDecoder.h"
#include "engine/resources/LoadingThread.h"
#include "engine/resources/Texture.h"

namespace eng {
namespace {

// Resolves a name to a full path, answers from the textures held under it, and otherwise gets
// pixels from the kept ones or from a decode here or on the loading thread. An asynchronous load
// goes from startDecode to runDecode on the loading thread, then through a posted task to
// finishDecode, which makes the texture and calls the callbacks. The textures and the waiting
// callbacks belong to the main thread and have no lock. Both threads use pending_, under
// decodeMutex_, and kept_. A pending entry lasts from startDecode until runDecode ends or
// claimDecoded takes it back.
TextureCache* cacheInstance = nullptr;

// Keeps a texture alive inside a posted task, whether or not the task ever runs.
std::shared_ptr<Texture> holdTexture(Texture* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    // The reference taken here is given back by the deleter, so it ends with the last copy of the
    // pointer, even if the task is destroyed without being run.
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

// Without an instance this does nothing, as deleting null is harmless. The next instance() call
// builds a new, empty cache.
void TextureCache::destroyInstance() {
    delete cacheInstance;
    cacheInstance = nullptr;
}

TextureCache::TextureCache() = default;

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
    // Settling the loading thread's claim first keeps the two threads from decoding the same file
    // at once. Callbacks waiting for the path stay queued; finishDecode finds the texture inserted
    // here and hands it to them.
    std::shared_ptr<const DecodedPicture> picture = claimDecoded(path);
    if (picture == nullptr) {
        picture = decodeAndReport(path);
    }
    return picture != nullptr ? insert(path, *picture) : nullptr;
}

void TextureCache::addImageAsync(const std::string& nameOrPath, Callback callback) {
    const std::string path = Files::instance().fullPathForFilename(nameOrPath);
    Texture* cached = path.empty() ? nullptr : find(path);
    // Even an answer known at once is posted, so the callback never runs inside this call.
    if (path.empty() || cached != nullptr) {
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
    // The size includes the callback just added: the first request sees 1 and goes on to arrange
    // the load, a second sees 2 and only waits.
    if (waiting.size() > 1) {
        return;  // the first request's decode serves this one too
    }
    if (kept_.contains(path)) {
        std::weak_ptr<bool> alive = alive_;
        MainThread::post([this, alive, path] {
            if (!alive.expired()) {
                // A default outcome has decoded == false, which sends finishDecode to the kept
                // pixels, or to a decode of its own if they have been dropped by then.
                finishDecode(path, DecodeOutcome{});
            }
        });
        return;
    }
    startDecode(path, true);
}

void TextureCache::prefetchImage(const std::string& nameOrPath) {
    // Quietly: the load that needs it reports a missing file.
    const std::string path = Files::instance().findFullPath(nameOrPath);
    if (path.empty() || find(path) != nullptr || kept_.contains(path)) {
        return;
    }
    startDecode(path, false);
}

std::size_t TextureCache::getPendingDecodeCount() const {
    std::lock_guard<std::mutex> lock(decodeMutex_);
    return pending_.size();
}

void TextureCache::startDecode(const std::string& path, bool report) {
    {
        std::lock_guard<std::mutex> lock(decodeMutex_);
        auto [pending, added] = pending_.try_emplace(path);
        // The flag can only be raised. A prefetch enters false; an addImageAsync joining it makes
        // it true, so a failure of that same decode is logged.
        pending->second.report = pending->second.report || report;
        if (!added) {
            return;  // that decode's completion serves this request too
        }
    }
    if (loader_ == nullptr) {
        loader_ = std::make_unique<LoadingThread>();
    }
    std::weak_ptr<bool> alive = alive_;
    // The job uses `this` unchecked, which holds because the destructor resets loader_ before
    // anything else. The posted task can outlive the cache and so tests `alive` first.
    loader_->run([this, alive, path] {
        DecodeOutcome outcome = runDecode(path);
        MainThread::post([this, alive, path, outcome] {
            if (!alive.expired()) {
                finishDecode(path, outcome);
            }
        });
    });
}

// On the loading thread.
TextureCache::DecodeOutcome TextureCache::runDecode(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(decodeMutex_);
        auto pending = pending_.find(path);
        if (pending == pending_.end() || pending->second.started) {
            return {};  // called off: the main thread loaded it itself
        }
        // From here claimDecoded can no longer erase the entry and has to wait. That is why the
        // lookup after the decode can use its iterator without checking for end().
        pending->second.started = true;
    }
    DecodeOutcome outcome;
    std::string failure;
    // The decode runs without decodeMutex_, so the main thread can still query or join pending
    // decodes meanwhile.
    if (!kept_.contains(path)) {
        outcome.decoded = true;
        outcome.picture = decodeFile(path, failure);
        if (outcome.picture != nullptr) {
            // The pixels must be kept before the pending entry is erased: a claimDecoded woken by
            // the erase looks for them in kept_ straight away.
            kept_.keep(path, *outcome.picture);
        }
    }
    std::lock_guard<std::mutex> lock(decodeMutex_);
    auto pending = pending_.find(path);
    // `report` is read only now, so a request that joined during the decode counts too.
    if (outcome.decoded && outcome.picture == nullptr && pending->second.report) {
        log("TextureCache: %s", failure.c_str());
    }
    pending_.erase(pending);
    decodeFinished_.notify_all();
    return outcome;
}

// Null means no usable pixels are kept, for instance because the job was called off or its decode
// failed; addImage then decodes the file itself.
std::shared_ptr<const DecodedPicture> TextureCache::claimDecoded(const std::string& path) {
    {
        std::unique_lock<std::mutex> lock(decodeMutex_);
        auto pending = pending_.find(path);
        if (pending != pending_.end() && !pending->second.started) {
            pending_.erase(pending);  // its job finds nothing to do
        } else if (pending != pending_.end()) {
            ScopedWaitTimer timer(&WaitCounters::decodeWaitNanos, &WaitCounters::decodeWaits);
            // The wait releases decodeMutex_, which runDecode needs in order to erase the entry.
            // Testing the entry itself makes wakeups for other paths harmless.
            decodeFinished_.wait(lock, [&] { return pending_.count(path) == 0; });
        }
    }
    return takeKept(path);
}

std::shared_ptr<const DecodedPicture> TextureCache::takeKept(const std::string& path) {
    // Asking first spares the file stamp lookup when nothing is kept. The stamp is taken afresh so
    // that pixels of a file changed since are not reused.
    if (!kept_.contains(path)) {
        return nullptr;
    }
    std::optional<DecodedPicture> picture = kept_.take(path, fileio::stampOf(path));
    return picture ? std::make_shared<const DecodedPicture>(std::move(*picture)) : nullptr;
}

void TextureCache::finishDecode(const std::string& path, const DecodeOutcome& outcome) {
    auto entry = waiting_.find(path);
    if (entry == waiting_.end()) {
        return;  // a prefetch: the pixels wait among the kept ones
    }
    if (isDecodePending(path)) {
        return;
    }
    // The list is detached before any callback runs. A callback that asks for the same path again,
    // say after a failure, then starts a new list instead of joining one already being answered.
    std::vector<Callback> callbacks = std::move(entry->second);
    waiting_.erase(entry);
    Texture* texture = find(path);  // a synchronous load may have come first
    // A decode that ran and failed matches neither branch: the texture stays null, the callbacks
    // get null, and runDecode has already dealt with the logging.
    if (texture == nullptr && outcome.picture != nullptr) {
        kept_.take(path, outcome.picture->stamp);  // the texture holds them now
        texture = insert(path, *outcome.picture);
    } else if (texture == nullptr && !outcome.decoded) {
        // Loaded here and dropped again, or kept before: from the kept pixels if still there.
        std::shared_ptr<const DecodedPicture> picture = takeKept(path);
        if (picture == nullptr) {
            picture = decodeAndReport(path);
        }
        texture = picture != nullptr ? insert(path, *picture) : nullptr;
    }
    // A callback may empty the cache; the others still get a live texture.
    std::shared_ptr<Texture> held = holdTexture(texture);
    for (const Callback& callback : callbacks) {
        callback(texture);
    }
}

bool TextureCache::isDecodePending(const std::string& path) const {
    std::lock_guard<std::mutex> lock(decodeMutex_);
    return pending_.count(path) != 0;
}

std::shared_ptr<const DecodedPicture> TextureCache::decodeFile(const std::string& path,
                                                               std::string& failure) {
    ++decodeCount_;
    std::string bytes;
    fileio::FileStamp stamp;
    if (int error = fileio::readWhole(path, bytes, &stamp); error != 0) {
        // strerror is not safe off the main thread; the category's message is.
        failure = "cannot read " + path + ": " + std::generic_category().message(error);
        return nullptr;
    }
    PngDecode png = decodePng(bytes.data(), bytes.size());
    if (!png.decoded) {
        failure = "cannot decode " + path + ": " + png.error;
        return nullptr;
    }
    auto picture = std::make_shared<DecodedPicture>();
    picture->width = png.image.width;
    picture->height = png.image.height;
    // The pixel buffer is moved into shared ownership, so the kept picture and the texture can
    // refer to one buffer without copying it.
    picture->rgba = std::make_shared<const Texture::Pixels>(std::move(png.image.rgba));
    picture->stamp = stamp;
    return picture;
}

std::shared_ptr<const DecodedPicture> TextureCache::decodeAndReport(const std::string& path) {
    std::string failure;
    std::shared_ptr<const DecodedPicture> picture = decodeFile(path, failure);
    if (picture == nullptr) {
        log("TextureCache: %s", failure.c_str());
    }
    return picture;
}

// Callers make sure with find() that the path has no entry, since the assignment would replace an
// earlier one without releasing its texture. The retain is the cache's own reference.
Texture* TextureCache::insert(const std::string& path, const DecodedPicture& picture) {
    Texture* texture = Texture::create(picture.width, picture.height, picture.rgba, path);
    if (texture != nullptr) {
        texture->retain();
        textures_[path] = Entry{texture, picture.stamp};
    }
    return texture;
}

// The pixels are handed to kept_ before the release, which may destroy the texture they are read
// from. Taking the entry out of textures_ is left to the caller.
void TextureCache::drop(const std::string& path, const Entry& entry) {
    kept_.keep(path, DecodedPicture{entry.texture->getPixelsWide(), entry.texture->getPixelsHigh(),
                                    entry.texture->getSharedPixels(), entry.stamp});
    entry.texture->release();
}

std::string TextureCache::keyFor(const std::string& nameOrPath) const {
    // A string that is already a key is used as it is, so a cached full path is found without
    // searching the files.
    if (textures_.count(nameOrPath) != 0) {
        return nameOrPath;
    }
    const std::string path = Files::instance().findFullPath(nameOrPath);
    return path.empty() ? nameOrPath : path;
}

Texture* TextureCache::find(const std::string& path) const {
    auto entry = textures_.find(path);
    return entry != textures_.end() ? entry->second.texture : nullptr;
}

Texture* TextureCache::getTextureForKey(const std::string& nameOrPath) const {
    return find(keyFor(nameOrPath));
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto entry = textures_.begin(); entry != textures_.end(); ++entry) {
        if (entry->second.texture == texture) {
            // The entry is copied because erasing destroys it, while drop still needs its path,
            // texture and stamp. A null or unknown texture matches no entry, so
            // removeTextureForKey can pass on a failed lookup.
            const std::pair<std::string, Entry> gone = *entry;
            textures_.erase(entry);
            drop(gone.first, gone.second);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& nameOrPath) {
    removeTexture(getTextureForKey(nameOrPath));
}

void TextureCache::removeUnusedTextures() {
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        // A count of 1 is the cache's own reference; a texture that one sprite also retains has 2
        // and stays.
        if (entry->second.texture->referenceCount() == 1) {
            drop(entry->first, entry->second);
            entry = textures_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Entry> textures;
    // Swapping empties the cache before the first release, so whatever a release sets off sees no
    // textures and cannot disturb the map being walked.
    textures.swap(textures_);
    for (auto& entry : textures) {
        drop(entry.first, entry.second);
    }
}

}  // namespace eng
