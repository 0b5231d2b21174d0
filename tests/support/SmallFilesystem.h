// A small tmpfs mounted over a test's folder, to fill up and free again.
#pragma once

#include <cstddef>
#include <string>

namespace testing_support {

// Mounts a tmpfs of `bytes` over `folder` for as long as it lives. The calling thread first
// moves to a mount namespace of its own whose mounts do not propagate back, so the mount is seen
// by nothing else, collides with no other test, and goes with the process even when the process
// dies before the destructor unmounts it. Needs root (CAP_SYS_ADMIN); otherwise nothing is
// mounted and unavailableReason() says why. Only the calling thread sees the mount: use it
// from the main thread, which does every write of the game.
class SmallFilesystem {
  public:
    SmallFilesystem(std::string folder, std::size_t bytes);
    ~SmallFilesystem();  // unmounts (detaching), which drops whatever was written there
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool isMounted() const { return mounted_; }
    const std::string& unavailableReason() const { return reason_; }

    // Writes a filler file until a write fails for want of space (ENOSPC), then gives back
    // `leaveFree` bytes of it; true when the space ran out, so that no more than those fit.
    bool fill(std::size_t leaveFree = 0);
    // Removes the filler: the space it took is free again.
    void release();

  private:
    std::string folder_;
    std::string filler_;
    bool mounted_ = false;
    std::string reason_;
};

}  // namespace testing_support
