// The host's printout of scene changes, dialogs and coins.
#include "HostWatch.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <typeinfo>
#include <vector>

#include "HostLedger.h"
#include "autoplay/LiveWidgets.h"
#include "controller/Dialogs/BaseDialogLayer.h"
#include "controller/Scenes/ContactLayer.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/LoadingLayer.h"
#include "controller/Scenes/LoginLayer.h"
#include "controller/Scenes/MainMenuLayer.h"
#include "controller/Scenes/NetworkLayer.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "controller/Scenes/SettingsLayer.h"
#include "controller/Scenes/SouvenirsLayer.h"
#include "controller/Scenes/SplashScreen.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "model/User.h"

namespace {

// The key and the observer's address together name the schedule, so the destructor must pass the
// same pair.
const char* const kWatchKey = "HostWatch";
const char* const kBalanceNotification = "onBalanceUpdate";

// typeid on a reference to a polymorphic node gives the object's own class, so a dialog held as a
// base type still gets its real name. If demangling fails, the raw type name is used.
std::string className(const eng::Node& node) {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : typeid(node).name();
    // The demangler allocates its result with malloc, so it is released with free; a null pointer
    // is fine here.
    std::free(readable);
    return name;
}

// Walks depth first, a node before its children. Labels reading "Level\n1", "" and "Play" give
// "Level 1 | Play": the empty one adds no separator.
void collectTexts(eng::Node& node, std::string& out) {
    if (auto* label = dynamic_cast<eng::Label*>(&node); label != nullptr) {
        std::string text = label->getString();
        for (char& c : text) {
            if (c == '\n')
                c = ' ';
        }
        if (!text.empty())
            out += out.empty() ? text : " | " + text;
    }
    for (eng::Node* child : node.getChildren())
        collectTexts(*child, out);
}

}  // namespace

// Looks at the scene's direct children and not deeper; the first child that matches a listed layer
// decides. The returned names are literals, so callers may keep the pointer.
const char* sceneName(const eng::Scene& scene) {
    for (const eng::Node* child : scene.getChildren()) {
        if (dynamic_cast<const SplashScreen*>(child) != nullptr)
            return "splash";
        if (dynamic_cast<const LoginLayer*>(child) != nullptr)
            return "login";
        if (dynamic_cast<const LoadingLayer*>(child) != nullptr)
            return "loading";
        if (dynamic_cast<const RoadMapLayer*>(child) != nullptr)
            return "road map";
        if (dynamic_cast<const GameLayer*>(child) != nullptr)
            return "game";
        if (dynamic_cast<const MainMenuLayer*>(child) != nullptr)
            return "main menu";
        if (dynamic_cast<const SettingsLayer*>(child) != nullptr)
            return "settings";
        if (dynamic_cast<const SouvenirsLayer*>(child) != nullptr)
            return "souvenirs";
        if (dynamic_cast<const NetworkLayer*>(child) != nullptr)
            return "network";
        if (dynamic_cast<const ContactLayer*>(child) != nullptr)
            return "contact";
    }
    return "another screen";
}

std::vector<std::string> shownDialogKinds(eng::Node& root) {
    std::vector<std::string> kinds;
    for (BaseDialogLayer* dialog : autoplay::shownDialogs(root))
        kinds.push_back(className(*dialog));
    return kinds;
}

std::string textsUnder(eng::Node& node) {
    std::string texts;
    collectTexts(node, texts);
    return texts;
}

// Both registrations capture `this`, so the object must stay at its address until the destructor
// has undone them.
HostWatch::HostWatch() {
    eng::Director::instance().getScheduler().schedule(
        [this](float) { report(); }, this, 0, eng::Scheduler::kRepeatForever, 0, false, kWatchKey);
    eng::NotificationCenter::instance().addObserver(this, kBalanceNotification,
                                                    [this](eng::Object*) { onBalanceUpdate(); });
}

HostWatch::~HostWatch() {
    eng::Director::instance().getScheduler().unschedule(kWatchKey, this);
    eng::NotificationCenter::instance().removeAllObservers(this);
}

// Runs from the scheduler and from direct calls alike. What was printed is remembered at once, so
// a second call in the same frame prints nothing twice. The scene goes first, so that a dialog's
// line follows the line of the scene it belongs to.
void HostWatch::report() {
    eng::Director& director = eng::Director::instance();
    eng::Scene* running = director.getRunningScene();
    if (running == nullptr)
        return;
    // `scene_` is compared as an address and not dereferenced, so it may outlive the scene it came
    // from.
    if (running != scene_) {
        scene_ = running;
        std::printf("scene: %s (%zu on the stack)\n", sceneName(*running),
                    director.getSceneCount());
    }
    readTheWalletOnceStored();
    const std::vector<BaseDialogLayer*> shown = autoplay::shownDialogs(*running);
    reportDialogs(shown);
    // Forgetting the sightings when no dialog is left lets the same widget be reported again under
    // a later dialog.
    if (shown.empty())
        liveUnder_.clear();
    else
        reportLiveUnderDialogs(*running, shown);
}

// Builds this frame's set and swaps it in at the end, so a dialog missing for one report is
// announced anew when it returns. Texts that change while a dialog stays up are not printed again.
void HostWatch::reportDialogs(const std::vector<BaseDialogLayer*>& shown) {
    std::set<Sighting> now;
    std::map<std::string, int> kinds;
    for (BaseDialogLayer* dialog : shown) {
        const Sighting key(dialog, className(*dialog));
        if (dialogs_.count(key) == 0)
            std::printf("dialog: %s: %s\n", key.second.c_str(), textsUnder(*dialog).c_str());
        now.insert(key);
        ++kinds[key.second];
    }
    dialogs_ = std::move(now);
    std::set<std::string> doubled;
    // Two dialogs of one class at different addresses count as 2 and are reported once. A third
    // adds no line, because the kind is already in `doubled_`; when the count falls below 2 the
    // kind drops out, and the next doubling is reported again.
    for (const auto& [kind, count] : kinds) {
        if (count < 2)
            continue;
        if (doubled_.count(kind) == 0)
            std::printf("watch: %d %s shown at once\n", count, kind.c_str());
        doubled.insert(kind);
    }
    doubled_ = std::move(doubled);
}

void HostWatch::reportLiveUnderDialogs(eng::Node& running,
                                       const std::vector<BaseDialogLayer*>& shown) {
    std::set<Sighting> now;
    // Works like the dialogs' set: a pair is printed when last frame's set lacks it, and forgotten
    // as soon as it is gone.
    for (const auto& [dialog, widget] : autoplay::liveUnderDialogs(running, shown)) {
        const std::string names =
            autoplay::describeWidget(*widget) + " takes touches under " + className(*dialog);
        const Sighting key(dialog, names);
        if (liveUnder_.count(key) == 0)
            std::printf("watch: %s\n", names.c_str());
        now.insert(key);
    }
    liveUnder_ = std::move(now);
}

void HostWatch::readTheWalletOnceStored() {
    // The stored check guards the read, and an existing `balance_` ends the polling. This gives
    // the first change a balance to be compared with.
    if (!balance_ && isWalletStored())
        balance_ = User::currentUser()->getBalance();
}

// The change is worked out from the balance remembered: 500 after 450 prints "coins: 500 (+50)",
// and 470 after that "coins: 470 (-30)".
void HostWatch::onBalanceUpdate() {
    const int balance = User::currentUser()->getBalance();
    if (balance_)
        std::printf("coins: %d (%+d)\n", balance, balance - *balance_);
    else
        std::printf("coins: %d\n", balance);
    balance_ = balance;
}
