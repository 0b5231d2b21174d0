// The kept pictures in the order of their last use, under one lock.
#include "engine/resources/DecodedPictureCache.h"

#include <algorithm>

namespace eng {

// Holds decoded pictures by path within a byte limit and gives each up when it is taken. keep puts
// a picture at the front of order_ and its position in byPath_; take removes what it finds, and
// trimLocked drops from the back, the longest kept. The list, the index and size_ must change
// together, so public methods hold mutex_ throughout and the Locked helpers rely on that.
void DecodedPictureCache::keep(const std::string& path, DecodedPicture picture) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto existing = byPath_.find(path);
    // The old picture goes even if the new one is refused below, so an outdated one cannot stay.
    if (existing != byPath_.end())
        dropLocked(existing->second);
    if (picture.rgba == nullptr || picture.bytes() > limit_)
        return;
    // Counted before the move below hands the picture over.
    size_ += picture.bytes();
    order_.emplace_front(path, std::move(picture));
    byPath_[path] = order_.begin();
    trimLocked();
    // Read after trimming: with a limit of 100, adding 40 to 80 passes through 120, but that never
    // counts as the peak.
    peak_ = std::max(peak_, size_);
}

std::optional<DecodedPicture> DecodedPictureCache::take(const std::string& path,
                                                        const fileio::FileStamp& current) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = byPath_.find(path);
    if (found == byPath_.end())
        return std::nullopt;
    std::optional<DecodedPicture> picture;
    if (found->second->second.stamp == current)
        picture = found->second->second;
    // Dropped on a stamp mismatch too, as a picture of another state of the file is of no more
    // use.
    dropLocked(found->second);
    return picture;
}

bool DecodedPictureCache::contains(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return byPath_.count(path) != 0;
}

void DecodedPictureCache::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    order_.clear();
    byPath_.clear();
    size_ = 0;
}

std::size_t DecodedPictureCache::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return size_;
}

std::size_t DecodedPictureCache::limit() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return limit_;
}

std::size_t DecodedPictureCache::peak() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return peak_;
}

std::size_t DecodedPictureCache::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return order_.size();
}

void DecodedPictureCache::setLimit(std::size_t limitBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    limit_ = limitBytes;
    trimLocked();
}

void DecodedPictureCache::dropLocked(Order::iterator entry) {
    size_ -= entry->second.bytes();
    // The key lives in the list entry, so the entry is erased last. The iterator comes by value
    // because callers pass the one stored in byPath_, which this erase destroys.
    byPath_.erase(entry->first);
    order_.erase(entry);
}

void DecodedPictureCache::trimLocked() {
    while (size_ > limit_ && !order_.empty())
        dropLocked(std::prev(order_.end()));
}

}  // namespace eng
