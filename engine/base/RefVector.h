// A vector that holds a reference to each reference-counted element.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

// Elements are retained when they enter and released when they leave or the vector dies.
// T derives from eng::Object.
template <class T>
class RefVector {
  public:
    RefVector() = default;
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    // The references move along with the pointers, so no count changes; the emptied source has
    // nothing to release.
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) {
        other.items_.clear();
    }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new items before the old ones are released with it at the end
            // of this block, so an item held by both vectors cannot reach zero in between.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            items_.swap(other.items_);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* item) {
        // The item is dereferenced, so it must not be null.
        item->retain();
        items_.push_back(item);
    }
    void insert(std::size_t index, T* item) {
        item->retain();
        // An index equal to size() appends; a larger one is out of range.
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    // Removes every occurrence of `item`.
    void eraseObject(T* item) {
        // Counted before the removal because each occurrence holds its own reference: erasing A
        // from [A, B, A] leaves [B] and releases A twice.
        const auto count = std::count(items_.begin(), items_.end(), item);
        items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
        for (auto i = count; i > 0; --i)
            item->release();
    }
    void erase(std::size_t index) {
        // The index must be below size(). The release comes after the removal, so a destructor
        // that looks at this vector does not find the dying item.
        T* item = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    // Needs a non-empty vector, since size() - 1 wraps around at zero.
    void popBack() { erase(items_.size() - 1); }
    void clear() {
        // The vector is already empty when the releases start, so a destructor that reaches back
        // here sees no stale pointers.
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old)
            item->release();
    }
    void swap(RefVector& other) noexcept { items_.swap(other.items_); }

    // Throws std::out_of_range for a bad index, while front() and back() need a non-empty vector.
    // The pointers returned are not retained for the caller.
    T* at(std::size_t index) const { return items_.at(index); }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    bool contains(const T* item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::vector<T*>& items() const { return items_; }

    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

  private:
    void retainAll() {
        for (T* item : items_)
            item->retain();
    }
    std::vector<T*> items_;
};

}  // namespace eng
