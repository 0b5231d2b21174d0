// What the host prints of the game as it runs: each scene change, each dialog shown and each
// change of the coin balance.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class BaseDialogLayer;
namespace eng {
class Node;
class Scene;
}  // namespace eng

// Every frame, after the schedules run, and whenever asked, compares the running scene and the
// dialogs shown on it with the frame before and prints what changed: "scene: login (1 on the
// stack)", "dialog: LevelsDialog: <its texts>". Each "onBalanceUpdate" prints "coins: <balance>
// (<change>)"; the change is missing only for a change made before the wallet was first stored
// (the wallet is not read before it exists: a first read before the login would store a start
// balance of 0). It also says what a player should never see, each once while it lasts:
// "watch: 2 CollectCoinsDialog shown at once", and "watch: <widget> takes touches under
// <dialog>" for a widget that a shown dialog should keep paused (autoplay::liveUnderDialogs).
// Main thread only; one at a time.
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
    using Sighting = std::pair<const void*, std::string>;  // an address can be reused

    void onBalanceUpdate();
    void readTheWalletOnceStored();
    void reportDialogs(const std::vector<BaseDialogLayer*>& shown);
    void reportLiveUnderDialogs(eng::Node& running, const std::vector<BaseDialogLayer*>& shown);

    const void* scene_ = nullptr;
    // The dialogs shown last frame, by address and kind.
    std::set<Sighting> dialogs_;
    // The kinds shown more than once at once last frame.
    std::set<std::string> doubled_;
    // The widgets live under a dialog last frame, by the dialog's address and both names.
    std::set<Sighting> liveUnder_;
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
