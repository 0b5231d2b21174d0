// What the host prints of the game as it runs: each scene change, each dialog shown and each
// change of the coin balance.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Node;
class Scene;
}  // namespace eng

// Every frame, after the schedules run, and whenever asked, compares the running scene and the
// dialogs shown on it with the frame before and prints what changed: "scene: login (1 on the
// stack)", "dialog: LevelsDialog: <its texts>". Each "onBalanceUpdate" prints "coins: <balance>
// (<change>)", the change from the second one on: the wallet is not read before (a first read
// before the login would store a start balance of 0). Main thread only; one at a time.
class HostWatch {
  public:
    HostWatch();
    ~HostWatch();
    HostWatch(const HostWatch&) = delete;
    HostWatch& operator=(const HostWatch&) = delete;

    // Prints what changed since the last report; the host calls it before it says what it does,
    // so that its lines follow what it saw.
    void report();

  private:
    void onBalanceUpdate();

    const void* scene_ = nullptr;
    // The dialogs shown last frame, by address and kind (an address can be reused).
    std::set<std::pair<const void*, std::string>> dialogs_;
    std::optional<int> balance_;
};

// The screen a scene holds, by its layers: "splash", "login", "loading", "road map", "game",
// "main menu", "settings", "souvenirs", "network", "contact" or "another screen".
const char* sceneName(const eng::Scene& scene);

// The class names of the dialogs shown under `root`, in drawing order.
std::vector<std::string> shownDialogKinds(eng::Node& root);

// The texts of every label under `node`, in drawing order, joined by " | ", line breaks as
// blanks.
std::string textsUnder(eng::Node& node);
