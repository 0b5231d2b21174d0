// Slot layout: the key's high half, then its low half with the bottom 16 bits replaced by the
// least waste size entered in classes 1 and 2 (5 bits each, 31 for none) and bit 63 set, so an
// empty slot (all zero) never matches.
#include "solver/TranspositionTable.h"

#include <algorithm>

namespace solver {
namespace {

constexpr std::size_t kInitialSlots = std::size_t{1} << 14;
constexpr std::size_t kKeptSlots = std::size_t{1} << 22;
constexpr std::uint64_t kInUse = std::uint64_t{1} << 63;
constexpr std::uint64_t kValueBits = 0xffff;
constexpr std::uint64_t kNone = 31;
constexpr std::uint64_t kNoWasteSizes = kNone | kNone << 5;

bool isEmpty(std::uint64_t low) {
    return low == 0;
}

int shiftOf(int drawClass) {
    return drawClass == 1 ? 0 : 5;
}

}  // namespace

void TranspositionTable::clear() {
    if (slots_.size() > kKeptSlots) {
        // A hard deal grew the table: give the memory back rather than keep it per thread.
        slots_ = std::vector<Slot>();
        used_ = 0;
    }
    std::fill(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(used_), Slot{});
    if (slots_.size() < kInitialSlots)
        slots_.resize(kInitialSlots);
    used_ = kInitialSlots;
    mask_ = kInitialSlots - 1;
    size_ = 0;
}

TranspositionTable::Slot& TranspositionTable::find(const PositionKey& key, bool& found) {
    const std::uint64_t low = (key.low & ~kValueBits) | kInUse;
    std::size_t slot = static_cast<std::size_t>(key.high) & mask_;
    while (!isEmpty(slots_[slot].low)) {
        if (slots_[slot].high == key.high && (slots_[slot].low & ~kValueBits) == low) {
            found = true;
            return slots_[slot];
        }
        slot = (slot + 1) & mask_;
    }
    found = false;
    slots_[slot] = {key.high, low | kNoWasteSizes};
    return slots_[slot];
}

bool TranspositionTable::enter(const Board& board) {
    if (used_ == 0)
        clear();
    bool found = false;
    Slot& slot = find(board.key(), found);
    const int drawClass = board.drawClass();
    bool covered = found && drawClass == 0;
    if (drawClass != 0) {
        const int shift = shiftOf(drawClass);
        const std::uint64_t least = (slot.low >> shift) & kNone;
        const auto waste = static_cast<std::uint64_t>(board.wasteSize());
        covered = least <= waste;
        if (!covered)
            slot.low = (slot.low & ~(kNone << shift)) | waste << shift;
    }
    if (!found && ++size_ * 2 > used_)
        grow();
    return !covered;
}

void TranspositionTable::grow() {
    std::vector<Slot> old(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(used_));
    used_ *= 2;
    mask_ = used_ - 1;
    if (slots_.size() < used_)
        slots_.resize(used_);
    std::fill(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(used_), Slot{});
    for (const Slot& entry : old) {
        if (isEmpty(entry.low))
            continue;
        std::size_t slot = static_cast<std::size_t>(entry.high) & mask_;
        while (!isEmpty(slots_[slot].low)) {
            slot = (slot + 1) & mask_;
        }
        slots_[slot] = entry;
    }
}

}  // namespace solver
