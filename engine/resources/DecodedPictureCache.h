// Decoded pictures kept in memory by file path, bounded in bytes, the least recently used
// dropped first.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/platform/FileIo.h"
#include "engine/resources/Texture.h"

namespace eng {

// A picture as decoded from one version of its file.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::shared_ptr<const Texture::Pixels> rgba;  // never null
    fileio::FileStamp stamp;                      // of the file the pixels came from

    std::size_t bytes() const { return rgba->size(); }
};

// The size counts the pixel bytes of the pictures kept. Keeping a picture over the limit drops
// the least recently kept ones until the rest fit; a picture larger than the whole
// limit is not kept. Safe from any thread.
class DecodedPictureCache {
  public:
    explicit DecodedPictureCache(std::size_t limitBytes) : limit_(limitBytes) {}
    DecodedPictureCache(const DecodedPictureCache&) = delete;
    DecodedPictureCache& operator=(const DecodedPictureCache&) = delete;

    // Keeps `picture` as the most recently used one for `path`, in place of any kept before.
    void keep(const std::string& path, DecodedPicture picture);
    // Takes the picture kept for `path` out of the cache when it is still that of the file as it
    // is now (`current`); a picture of an older version is dropped. Nothing when none is kept.
    std::optional<DecodedPicture> take(const std::string& path, const fileio::FileStamp& current);
    bool contains(const std::string& path) const;
    void clear();

    std::size_t size() const;
    std::size_t limit() const;
    // The largest size since the cache was made.
    std::size_t peak() const;
    std::size_t count() const;
    // A lower limit drops pictures at once.
    void setLimit(std::size_t limitBytes);

  private:
    using Order = std::list<std::pair<std::string, DecodedPicture>>;  // most recent first

    void dropLocked(Order::iterator entry);
    void trimLocked();

    mutable std::mutex mutex_;
    Order order_;
    std::unordered_map<std::string, Order::iterator> byPath_;
    std::size_t size_ = 0;
    std::size_t peak_ = 0;
    std::size_t limit_;
};

}  // namespace eng
