// Pictures of what the host shows: one each time the running screen or the top dialog changes,
// and one of the last frame, drawn offscreen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"

namespace eng {
class Node;
namespace render {
class OffscreenRenderer;
}
}  // namespace eng

// A change is pictured once it has settled (kSettleSeconds of frames, so that a dialog has
// faded and scaled in), or with the last frame before the next change when that comes sooner.
// Files are "<folder>/NNN-<screen>[-<dialog>].png", numbered from 001 in the order shown, for
// example "007-game.png" or "008-game-CompleteGameDialog.png". Each file is announced on
// standard output.
class HostScreenshots {
  public:
    static constexpr double kSettleSeconds = 1.5;

    // Makes the folder when needed and an offscreen renderer of the frame's size; null, with
    // the reason in `error`, when either fails.
    static std::unique_ptr<HostScreenshots> create(const std::string& folder,
                                                   const eng::Size& frame, std::string& error);
    ~HostScreenshots();
    HostScreenshots(const HostScreenshots&) = delete;
    HostScreenshots& operator=(const HostScreenshots&) = delete;

    // For the director's draw handler, every drawn frame.
    void onFrame(const std::vector<eng::Node*>& drawList);
    // Pictures the running scene as it stands now, as the last frame.
    void finish();
    int getCount() const { return count_; }

  private:
    HostScreenshots(std::string folder, std::unique_ptr<eng::render::OffscreenRenderer> renderer);
    void save(const std::string& name);

    std::string folder_;
    std::unique_ptr<eng::render::OffscreenRenderer> renderer_;
    std::string shown_;     // what the screen shows now, as a file name part
    bool pending_ = false;  // the change to `shown_` is not pictured yet
    double settled_ = 0;    // seconds since that change
    int count_ = 0;
};
