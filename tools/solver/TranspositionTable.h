// The positions the search has entered, and those they reach by draws alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/Board.h"

namespace solver {

// Open addressing over 128-bit keys (the waste's size left out) that doubles when half full,
// reused from solve to solve so that its memory is allocated once per thread. Each key keeps
// the least waste size entered in each draw class (see Board::drawClass): a position is
// covered when one entered position reaches it by draws.
class TranspositionTable {
  public:
    // Empties the table, keeping its memory.
    void clear();
    // Records the position; false when an entered position already covers it.
    bool enter(const Board& board);
    std::size_t size() const { return size_; }

  private:
    struct Slot {
        std::uint64_t high = 0;
        std::uint64_t low = 0;  // key bits, a mark of use and the least waste sizes
    };
    Slot& find(const PositionKey& key, bool& found);
    void grow();

    std::vector<Slot> slots_;
    std::size_t used_ = 0;  // slots in use: slots_ may be larger than the current table
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

}  // namespace solver
