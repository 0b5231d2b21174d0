// The host's road through the screens: each step taps what a person would tap and waits for the
// screen that should follow.
#include "HostRoad.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HostGame.h"
#include "HostLedger.h"
#include "HostWatch.h"
#include "autoplay/BoardPlayer.h"
#include "autoplay/Progress.h"
#include "autoplay/TouchScript.h"
#include "autoplay/WindowTouches.h"
#include "common/manager/core/RequestManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/ui/LevelManager.h"
#include "controller/Dialogs/BuyLevelDialog.h"
#include "controller/Dialogs/CollectCoinsDialog.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Dialogs/GiftDialog.h"
#include "controller/Dialogs/LevelsDialog.h"
#include "controller/Dialogs/NoNetworkDialog.h"
#include "controller/Dialogs/RateDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/IntroLayer.h"
#include "controller/Scenes/LoginLayer.h"
#include "controller/Scenes/MenuLayer.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/base/Random.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "model/RoadmapPoint.h"
#include "model/RoadmapSubLevel.h"
#include "model/User.h"
#include "model/World.h"
#include "view/QNButton.h"

namespace {

// Real time for what happens outside the frame loop: the backend's replies and the pictures
// decoded on the loading thread.
constexpr double kSecondsForOutsideWork = 60;
constexpr double kSecondsForTheSplash = 10;
// Frames of virtual time for the map to play what the game earned: a souvenir's flight, the
// ship's voyage and a rating prompt.
constexpr int kFramesForTheArrival = 600;
constexpr int kMaxScrollDrags = 12;
constexpr float kVisibleMargin = 0.15f;  // of the window height, kept clear at top and bottom

bool stopped(const char* where) {
    std::fprintf(stderr, "host: %s\n", where);
    return false;
}

// The first node of type T in the running scene, or null.
template <class T>
T* onScreen() {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    return running != nullptr ? autoplay::findNode<T>(*running) : nullptr;
}

// The first node of type T in the running scene that is shown, or null.
template <class T>
T* shownOnScreen() {
    T* node = onScreen<T>();
    return node != nullptr && node->isVisible() ? node : nullptr;
}

void tapAndStep(eng::HeadlessLoop& loop, const eng::Node& node) {
    autoplay::tap(loop, autoplay::windowPointOf(node));
    loop.step();
}

// The buttons that are direct children of `node`, in drawing order.
std::vector<QNButton*> childButtons(eng::Node& node) {
    std::vector<QNButton*> buttons;
    for (eng::Node* child : node.getChildren()) {
        if (auto* button = dynamic_cast<QNButton*>(child))
            buttons.push_back(button);
    }
    return buttons;
}

bool isRoadMapAlone() {
    return onScreen<RoadMapLayer>() != nullptr && eng::Director::instance().getSceneCount() == 1;
}

// As if the player had come as far as the chosen deal: the cities before it passed and the deals
// of its city before it won, the first run and, unless `arriving` and the deal is the first of
// a city after the first, the arrival at the city behind them. A player who has been on the map
// and come as far already keeps the progress, stars and arrivals of the folder.
void storeProgressUpTo(int point, int subLevel, bool arriving) {
    if (point == 0 && subLevel == 0)
        return;  // a fresh install
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    const int chosen = world::complexityIndex(point, subLevel);
    if (store.hasKey(RoadMapLayer::kFirstLoadKey) &&
        chosen <= LevelManager::getInstance()->getCurrentSubLevel())
        return;
    std::printf("host: progress stored up to point %d, deal %d\n", point, subLevel + 1);
    autoplay::recordProgressUpTo(point, subLevel);
    store.setBool(RoadMapLayer::kFirstLoadKey, false);
    // Completing the city before sets it, as a won game does.
    if (!arriving || subLevel != 0)
        store.setBool(RoadMapLayer::kNewPointKey, false);
    store.setBool(RoadMapLayer::kNewSouvenirKey, false);
    store.flush();
}

// Drags the map until the marker stands well inside the window.
void scrollIntoView(eng::HeadlessLoop& loop, const QNButton& marker) {
    const eng::Size window = eng::Director::instance().getFrameSize();
    const float centreY = window.height / 2;
    for (int drag = 0; drag < kMaxScrollDrags; ++drag) {
        const float markerY = autoplay::windowPointOf(marker).y;
        if (markerY > window.height * kVisibleMargin &&
            markerY < window.height * (1 - kVisibleMargin))
            return;
        const float reach = window.height * (0.5f - kVisibleMargin);
        const float by = std::clamp(markerY - centreY, -reach, reach);
        const eng::Vec2 from(window.width / 2, centreY);
        autoplay::drag(loop, from, eng::Vec2(from.x, centreY - by));
        loop.step();
    }
}

// The road's steps, each saying what it taps after the watch has said what it saw.
class Road {
  public:
    explicit Road(eng::HeadlessLoop& loop) : loop_(loop) {}

    bool logIn(const std::string& backendUrl);
    void collectTheDailyCoins();
    bool openGame(int point, int subLevel);
    CompleteGameDialog* play(int maxPlays);
    bool backToTheMap(CompleteGameDialog& result);

  private:
    LevelsDialog* openCity(int point);
    void watchTheArrival();
    void say(const std::string& action) {
        watch_.report();
        std::printf("host: %s\n", action.c_str());
    }
    void tapOn(const eng::Node& node) { tapAndStep(loop_, node); }
    bool tapTitled(eng::Node& root, const char* title);

    eng::HeadlessLoop& loop_;
    HostWatch watch_;
};

bool Road::tapTitled(eng::Node& root, const char* title) {
    QNButton* button = autoplay::findButtonTitled(root, title);
    if (button == nullptr)
        return false;
    tapOn(*button);
    return true;
}

CompleteGameDialog* Road::play(int maxPlays) {
    watch_.report();
    return playHostGame(*onScreen<GameLayer>(), *onScreen<MenuLayer>(), maxPlays, loop_);
}

bool Road::logIn(const std::string& backendUrl) {
    if (!autoplay::stepUntil(
            loop_, [] { return onScreen<LoginLayer>() != nullptr; }, kSecondsForTheSplash))
        return stopped("the splash screen never handed over to the login screen");
    RequestManager::getInstance()->setBaseURL(backendUrl);
    say("Play");
    tapOn(*onScreen<LoginLayer>()->getPlayButton());
    const bool mapCame = autoplay::stepUntil(
        loop_, [] { return isRoadMapAlone() || shownOnScreen<NoNetworkDialog>() != nullptr; },
        kSecondsForOutsideWork);
    if (shownOnScreen<NoNetworkDialog>() != nullptr)
        return stopped("the login failed");
    return mapCame || stopped("the road map never came after the login");
}

void Road::collectTheDailyCoins() {
    loop_.step();
    if (CollectCoinsDialog* daily = shownOnScreen<CollectCoinsDialog>()) {
        say("Collect");
        tapTitled(*daily, "Collect");
    }
}

// Opens the sub-level dialog of `point`: through the first-run overlay, or its marker.
LevelsDialog* Road::openCity(int point) {
    RoadMapLayer* map = onScreen<RoadMapLayer>();
    if (IntroLayer* intro = onScreen<IntroLayer>()) {
        say("the first run's button");
        tapOn(*autoplay::findNode<QNButton>(*intro));
        LevelsDialog* first = onScreen<LevelsDialog>();
        if (first == nullptr || first->getRoadmapPoint()->getLevel() == point)
            return first;
        loop_.queueTap(eng::Vec2(1, 1));  // outside the choice: closes it
        loop_.steps(2);
    }
    QNButton* marker = map->getPointButtons().at(static_cast<std::size_t>(point));
    scrollIntoView(loop_, *marker);
    std::printf("host: the marker of %s\n",
                LevelManager::getInstance()->getCityNameForIndex(point).c_str());
    tapOn(*marker);
    return onScreen<LevelsDialog>();
}

// Says why the wallet cannot pay for the deal, or nothing when it can.
std::optional<std::string> whyTheWalletCannotPay(const LevelsDialog& levels, int subLevel) {
    const RoadmapPoint* city = levels.getRoadmapPoint();
    const RoadmapSubLevel* deal = city->getSubLevels()->at(static_cast<std::size_t>(subLevel));
    const int wallet = User::currentUser()->getBalance();
    if (wallet >= deal->price)
        return std::nullopt;
    return "the wallet holds " + std::to_string(wallet) + " coins, deal " +
           std::to_string(subLevel + 1) + " of " + city->getName() + " costs " +
           std::to_string(deal->price);
}

bool Road::openGame(int point, int subLevel) {
    LevelsDialog* levels = openCity(point);
    if (levels == nullptr)
        return stopped("the city is locked");
    const std::vector<QNButton*> tiles = childButtons(*levels);
    if (tiles.size() != world::kDealsPerCity)
        return stopped("the sub-level dialog does not show five deals");
    if (const std::optional<std::string> why = whyTheWalletCannotPay(*levels, subLevel))
        return stopped(why->c_str());
    std::printf("host: deal %d\n", subLevel + 1);
    tapOn(*tiles[static_cast<std::size_t>(subLevel)]);
    BuyLevelDialog* buy = onScreen<BuyLevelDialog>();
    if (buy == nullptr) {
        return stopped(onScreen<LevelsDialog>() != nullptr ? "the deal is locked"
                                                           : "the coins do not cover the deal");
    }
    say("Play");
    tapTitled(*buy, "Play");
    const bool ready = autoplay::stepUntil(
        loop_,
        [] {
            GameLayer* game = onScreen<GameLayer>();
            return game != nullptr && autoplay::isDealt(*game);
        },
        kSecondsForOutsideWork);
    return ready || stopped("the game was never dealt");
}

// Closes the souvenir, declines the rating prompt and collects the daily coins while the map plays
// what the game earned.
void Road::watchTheArrival() {
    for (int frame = 0; frame < kFramesForTheArrival; ++frame) {
        if (GiftDialog* gift = shownOnScreen<GiftDialog>()) {
            const std::vector<QNButton*> buttons = childButtons(*gift);
            if (!buttons.empty()) {
                say("the souvenir's button");
                tapOn(*buttons.front());
            }
        }
        if (shownOnScreen<CollectCoinsDialog>() != nullptr)
            collectTheDailyCoins();
        if (RateDialog* rate = shownOnScreen<RateDialog>()) {
            say("No");
            tapTitled(*rate, "No");
        }
        loop_.step();
    }
}

bool Road::backToTheMap(CompleteGameDialog& result) {
    say("Next");
    tapTitled(result, "Next");
    if (!autoplay::stepUntil(loop_, isRoadMapAlone, kSecondsForOutsideWork))
        return stopped("the road map never came back after the game");
    watchTheArrival();
    std::printf("wallet: %d coins\n", User::currentUser()->getBalance());
    return true;
}

// Seeds every random source the game draws from (the engine's, the C library's and the deal
// choice's), so that a run can be repeated.
void seedTheGame(std::uint32_t seed) {
    eng::random::seed(seed);
    std::srand(seed);
    randomSelectionGenerator().seed(seed);
}

// What the host does before either road: the game's random choices seeded when asked, the
// ledger of the folder as the run found it, and the progress the options ask for.
void prepareTheRun(const HostOptions& options, bool arriving) {
    if (options.seed)
        seedTheGame(*options.seed);
    std::printf("ledger at launch: %s\n", describeHostLedger(readHostLedger()).c_str());
    storeProgressUpTo(options.point, options.subLevel, arriving);
}

bool finishTheRun(bool done) {
    std::printf("ledger at exit: %s\n", describeHostLedger(readHostLedger()).c_str());
    return done;
}

bool travel(const HostOptions& options, const std::string& backendUrl, eng::HeadlessLoop& loop) {
    Road road(loop);
    if (!road.logIn(backendUrl))
        return false;
    road.collectTheDailyCoins();
    if (!road.openGame(options.point, options.subLevel))
        return false;
    CompleteGameDialog* result = road.play(options.maxPlays);
    if (result == nullptr)
        return stopped("the game did not end within the plays allowed");
    return road.backToTheMap(*result);
}

}  // namespace

bool followTheScript(const HostOptions& options, const std::vector<autoplay::ScriptStep>& steps,
                     const std::string& backendUrl, eng::HeadlessLoop& loop) {
    prepareTheRun(options, true);
    RequestManager::getInstance()->setBaseURL(backendUrl);
    HostWatch watch;
    std::string error;
    const bool done = autoplay::runScript(
        steps, loop,
        [&watch](const autoplay::ScriptStep& step) {
            watch.report();
            std::printf("host: %s\n", step.text.c_str());
        },
        error, [](const std::string& what) { std::printf("host: %s\n", what.c_str()); });
    watch.report();
    return finishTheRun(done || stopped(error.c_str()));
}

bool travelTheRoad(const HostOptions& options, const std::string& backendUrl,
                   eng::HeadlessLoop& loop) {
    prepareTheRun(options, false);
    return finishTheRun(travel(options, backendUrl, loop));
}
