// The trips, through touches at window coordinates on the buttons a person would tap.
#include "Trips.h"

#include <cstdio>
#include <optional>

#include "autoplay/BoardPlayer.h"
#include "autoplay/TouchScript.h"
#include "autoplay/WindowTouches.h"
#include "common/manager/ui/LevelManager.h"
#include "controller/Dialogs/BuyLevelDialog.h"
#include "controller/Dialogs/EarnCoinsDialog.h"
#include "controller/Dialogs/GiftDialog.h"
#include "controller/Dialogs/InAppDialog.h"
#include "controller/Dialogs/LevelsDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/MainMenuLayer.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "view/QNButton.h"

namespace {

constexpr double kSettleSeconds = 3;           // pops, fades and flights end
constexpr double kSecondsForOutsideWork = 60;  // real time for the loading thread's pictures

// Returns false in every case, so a check can end in `condition || stopped("...")`: the message is
// printed only when the condition fails, and the trip then fails with it. It goes to stderr
// because the run silences standard output.
bool stopped(const char* where) {
    std::fprintf(stderr, "trip: %s\n", where);
    return false;
}

template <class T>
T* shownOnScreen() {
    // Null when no scene runs, when the scene holds no T, or when the T that was found is hidden;
    // no second T is looked for after a hidden one.
    eng::Scene* running = eng::Director::instance().getRunningScene();
    T* node = running != nullptr ? autoplay::findNode<T>(*running) : nullptr;
    return node != nullptr && node->isVisible() ? node : nullptr;
}

bool isMapAlone() {
    // The count rules out a map that shares the director with another scene, such as one opened
    // over it.
    return shownOnScreen<RoadMapLayer>() != nullptr &&
           eng::Director::instance().getSceneCount() == 1;
}

void tapOn(eng::HeadlessLoop& loop, const eng::Node& node) {
    // The point is worked out before the tap and `node` is not used afterwards, so the tap may
    // lead to its removal. The extra step gives the result a frame to appear, as callers look for
    // it at once.
    autoplay::tap(loop, autoplay::windowPointOf(node));
    loop.step();
}

bool tapTitled(eng::HeadlessLoop& loop, const char* title) {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    QNButton* button = running != nullptr ? autoplay::findButtonTitled(*running, title) : nullptr;
    // False means only that no such button was found; whether the tap had the wanted effect is for
    // the caller to check.
    if (button == nullptr)
        return false;
    tapOn(loop, *button);
    return true;
}

// The first direct child of `node` that is a button (`untitled`: one without a title).
QNButton* childButton(eng::Node& node, bool untitled) {
    // Only direct children are looked at, in their order in the node, so the answer depends on the
    // order in which a dialog adds its buttons.
    for (eng::Node* child : node.getChildren()) {
        auto* button = dynamic_cast<QNButton*>(child);
        if (button != nullptr && (!untitled || button->getTTFTitle() == nullptr))
            return button;
    }
    return nullptr;
}

bool tapPicture(eng::HeadlessLoop& loop, const std::string& picture) {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    QNButton* button =
        running != nullptr ? autoplay::findButtonShowing(*running, picture) : nullptr;
    if (button == nullptr)
        return false;
    tapOn(loop, *button);
    return true;
}

bool isDealtOnScreen() {
    GameLayer* game = shownOnScreen<GameLayer>();
    return game != nullptr && autoplay::isDealt(*game);
}

RoadMapLayer& theMap() {
    // There is no null check: the map must be on the screen. Each trip therefore starts on the map
    // and has to leave it there for the next one.
    return *shownOnScreen<RoadMapLayer>();
}

bool openCityDialog(eng::HeadlessLoop& loop) {
    tapOn(loop, *theMap().getPointButtons().at(0));
    return shownOnScreen<LevelsDialog>() != nullptr;
}

bool cityDeals(eng::HeadlessLoop& loop) {
    if (!openCityDialog(loop))
        return stopped("the first city's deals did not open");
    loop.queueTap(eng::Vec2(40, 640));  // outside the dialog
    loop.steps(2);
    // Success is the dialog being gone; otherwise stopped() reports it and supplies the false.
    return shownOnScreen<LevelsDialog>() == nullptr || stopped("the city's deals stayed open");
}

// Taps `opener`, lets the dialog T it opens play, closes it with the button `closer` finds on it.
template <class T>
bool openAndClose(eng::HeadlessLoop& loop, const QNButton& opener, QNButton* (*closer)(T&)) {
    // `closer` is a plain function pointer, so the lambdas given for it cannot capture anything,
    // and T has to be named in the call, as in openAndClose<InAppDialog>.
    tapOn(loop, opener);
    T* dialog = shownOnScreen<T>();
    QNButton* close = dialog != nullptr ? closer(*dialog) : nullptr;
    if (close == nullptr)
        return stopped("a dialog of the map did not open, or has no close button");
    loop.runFor(kSettleSeconds);  // its entrance, a countdown's ticks
    tapOn(loop, *close);
    loop.runFor(kSettleSeconds);
    // The dialog is looked up again by its type, since `dialog` may point to a node that no longer
    // exists.
    return shownOnScreen<T>() == nullptr || stopped("a dialog of the map stayed open");
}

bool shop(eng::HeadlessLoop& loop) {
    return openAndClose<InAppDialog>(loop, *theMap().getBuyButton(),
                                     [](InAppDialog& d) { return d.getCloseButton(); });
}

bool chest(eng::HeadlessLoop& loop) {
    // The close button is taken to be the dialog's first direct child button without a title.
    return openAndClose<EarnCoinsDialog>(loop, *theMap().getChestButton(),
                                         [](EarnCoinsDialog& d) { return childButton(d, true); });
}

bool menuScreens(eng::HeadlessLoop& loop) {
    const char* const kClose = "menu_close_button@2x.png";
    tapOn(loop, *theMap().getMenuButton());
    if (shownOnScreen<MainMenuLayer>() == nullptr)
        return stopped("the main menu did not open");
    loop.runFor(kSettleSeconds);  // the whole reveal
    // Each screen is closed before the next is opened, because the next picture is looked for on
    // the menu. On a failure the screen's picture name is the message.
    for (const char* screen : {"settings@2x.png", "souvenir_icon@2x.png", "contact@2x.png"}) {
        if (!tapPicture(loop, screen) || !tapPicture(loop, kClose))
            return stopped(screen);
    }
    if (!tapPicture(loop, "back_btn_normal@2x.png"))
        return stopped("the main menu has no way back");
    loop.step();
    return isMapAlone() || stopped("the map did not come back from the menu");
}

bool startTheFirstDeal(eng::HeadlessLoop& loop) {
    if (!openCityDialog(loop))
        return stopped("the first city's deals did not open");
    // The dialog was found just before by openCityDialog, so it can be dereferenced here. With
    // `untitled` false the first button counts whether or not it has a title.
    tapOn(loop, *childButton(*shownOnScreen<LevelsDialog>(), false));  // the first deal
    if (shownOnScreen<BuyLevelDialog>() == nullptr || !tapTitled(loop, "Play"))
        return stopped("the first deal did not offer to play");
    // A deal may have to wait for pictures from the loading thread, so this steps until the cards
    // are dealt, within a limit, instead of running for a fixed time.
    return autoplay::stepUntil(loop, isDealtOnScreen, kSecondsForOutsideWork) ||
           stopped("the game was never dealt");
}

bool chooseFromTheGameMenu(eng::HeadlessLoop& loop, const char* choice) {
    // The menu is opened by a direct call, not by a touch, and needs a game on the screen. The
    // step lets the menu appear before its button is searched for by title.
    shownOnScreen<GameLayer>()->openMenu();
    loop.step();
    return tapTitled(loop, choice);
}

bool leaveTheGameForTheMap(eng::HeadlessLoop& loop) {
    // "Map" does not lead straight to the map: the result comes between, and its "Next" goes on
    // from there.
    if (!chooseFromTheGameMenu(loop, "Map") || !tapTitled(loop, "Next"))
        return stopped("the game's menu did not lead to the result");
    return autoplay::stepUntil(loop, isMapAlone, kSecondsForOutsideWork) ||
           stopped("the map did not come back after the game");
}

bool gameLeftFromItsMenu(eng::HeadlessLoop& loop) {
    return startTheFirstDeal(loop) && leaveTheGameForTheMap(loop);
}

// A game under way dealt anew, then the main menu over it and back.
bool gameReplayedAndItsMainMenu(eng::HeadlessLoop& loop) {
    // The cause has already been printed by the call, so no second message is added.
    if (!startTheFirstDeal(loop))
        return false;
    GameLayer& game = *shownOnScreen<GameLayer>();
    autoplay::BoardPlayer player(game);
    // With no play to make, the game is replayed as dealt. `game` and `player` are used only up to
    // here; the steps after the replay look the game up anew.
    if (const std::optional<autoplay::Play> play = player.choosePlay())
        player.perform(*play, loop);
    if (!chooseFromTheGameMenu(loop, "Replay") ||
        !autoplay::stepUntil(loop, isDealtOnScreen, kSecondsForOutsideWork))
        return stopped("the replay was never dealt");
    if (!chooseFromTheGameMenu(loop, "Menu") || shownOnScreen<MainMenuLayer>() == nullptr)
        return stopped("the main menu did not open over the game");
    loop.runFor(kSettleSeconds);
    if (!tapPicture(loop, "back_btn_normal@2x.png"))
        return stopped("the main menu has no way back");
    loop.step();
    // Leaving the main menu uncovers the game again, so the trip still has to go through the
    // game's own menu to end on the map.
    return leaveTheGameForTheMap(loop);
}

// The way back to the map as a game that opened the next city leaves it: the souvenir, its
// flight and the ship's voyage.
bool arrival(eng::HeadlessLoop& loop) {
    // The stored values must be in place before the menu is opened and left, since the souvenir is
    // expected on the way back. They are set on every run of the trip, so each round can play the
    // arrival again.
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setInt(kCurrentLevelStorageKey, 2);
    store.setBool(RoadMapLayer::kNewPointKey, true);
    store.setBool(RoadMapLayer::kNewSouvenirKey, false);
    store.setInt(RoadMapLayer::kChosenPointKey, 1);
    store.flush();
    tapOn(loop, *theMap().getMenuButton());
    if (!tapPicture(loop, "back_btn_normal@2x.png"))
        return stopped("the main menu has no way back");
    loop.step();
    GiftDialog* gift = shownOnScreen<GiftDialog>();
    if (gift == nullptr)
        return stopped("no souvenir on the way back");
    tapOn(loop, *childButton(*gift, true));
    loop.runFor(kSettleSeconds);  // the flight, then the voyage
    // Checked only after the settling time, which must be long enough for the flight and the
    // voyage.
    return isMapAlone() || stopped("the arrival did not end on the map");
}

}  // namespace

const std::vector<Trip>& mapTrips() {
    // The trips run in this order, each from the map where the one before ended. The names become
    // the stages of the recorded frames, as "trip: shop". The list is built once, so the returned
    // reference stays valid.
    static const std::vector<Trip> trips = {
        {"city deals", cityDeals},
        {"shop", shop},
        {"chest", chest},
        {"menu screens", menuScreens},
        {"game left from its menu", gameLeftFromItsMenu},
        {"game replayed and its main menu", gameReplayedAndItsMainMenu},
        {"arrival", arrival},
    };
    return trips;
}
