// The road map's way into a game and back: a tap on a city, the sub-level and its price, the
// loading screen and the game scene, "Next", and what the map plays on the way back: the
// souvenir, the ship's voyage, the rating prompt and the daily coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/manager/core/GiftManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/ui/LevelManager.h"
#include "common/manager/ui/RoadMapManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/BuyLevelDialog.h"
#include "controller/Dialogs/CollectCoinsDialog.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Dialogs/GiftDialog.h"
#include "controller/Dialogs/InAppDialog.h"
#include "controller/Dialogs/LevelsDialog.h"
#include "controller/Dialogs/RateDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/LoadingLayer.h"
#include "controller/Scenes/MenuLayer.h"
#include "engine/actions/Bezier.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/ScrollView.h"
#include "model/RoadmapPoint.h"
#include "model/RoadmapSubLevel.h"
#include "model/SouvenirInfo.h"
#include "model/User.h"
#include "support/LogCapture.h"
#include "support/RoadMapTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;
using testing_support::rowsAsText;

const std::vector<std::string> kMapTracks = {"sound/roadmap_sound/roadmap_music_1.mp4",
                                             "sound/roadmap_sound/roadmap_music_2.mp4"};
const double kFlightSeconds = 1.0;
const double kVoyageSeconds = 78 * 0.035164837;

eng::KeyValueStore& store() {
    return eng::KeyValueStore::instance();
}

int balance() {
    return User::currentUser()->getBalance();
}

// "amount type" of the newest coin transaction.
std::string lastTransaction() {
    const std::vector<std::string> rows =
        rowsAsText("SELECT amount, type FROM balance_transaction ORDER BY id DESC LIMIT 1");
    return rows.empty() ? "" : rows.front();
}

// "level label" of every logged souvenir.
std::vector<std::string> loggedGifts() {
    return rowsAsText("SELECT level, label FROM gift ORDER BY id");
}

std::string giftRow(int city) {
    return std::to_string(city) + " " + GiftManager::getSouvenirInfo(city)->getLabel();
}

bool flagsCleared() {
    return !store().getBool(RoadMapLayer::kNewPointKey, false) &&
           !store().getBool(RoadMapLayer::kNewSouvenirKey, false);
}

// How far `at` lies from the cubic Bezier curve s, c1, c2, e.
float distanceFromCurve(Vec2 at, Vec2 s, Vec2 c1, Vec2 c2, Vec2 e) {
    float nearest = 1e9f;
    for (int i = 0; i <= 2000; ++i) {
        const float t = static_cast<float>(i) / 2000;
        const Vec2 point(eng::BezierBy::pointAt(s.x, c1.x, c2.x, e.x, t),
                         eng::BezierBy::pointAt(s.y, c1.y, c2.y, e.y, t));
        nearest = std::min(nearest, std::hypot(point.x - at.x, point.y - at.y));
    }
    return nearest;
}

class RoadMapGamesTest : public testing_support::RoadMapTest {
  protected:
    bool mapMusicLoops() const {
        return musicIs(kMapTracks[0], true) || musicIs(kMapTracks[1], true);
    }

    // Closes the souvenir dialog and lets the souvenir fly to the menu button.
    void closeTheSouvenirAndLetItFly() {
        GiftDialog* gift = onMap<GiftDialog>();
        ASSERT_NE(gift, nullptr);
        ASSERT_TRUE(tapUntitledButton(*gift));  // and 0.55 s of the flight
        EXPECT_FALSE(flagsCleared()) << "still in the air";
        loop.runFor(kFlightSeconds);
    }
};

TEST_F(RoadMapGamesTest, ATapOnACityOpensItsSubLevelsAndATouchOutsideClosesThem) {
    reachSubLevel(7, 2);
    setArrivalFlags(false, false);
    openMap();
    store().setInt("roadmap_3_sublevel_point_4_stars", 2);  // since the map was built
    tapOn(*map->getPointButtons().at(3));
    auto* levels = onMap<LevelsDialog>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getLocalZOrder(), 99);
    EXPECT_EQ(levels->getRoadmapPoint()->getLevel(), 3);
    EXPECT_EQ(levels->getRoadmapPoint()->getSubLevels()->at(4)->stars, 2) << "the city as stored";
    EXPECT_EQ(store().getInt(RoadMapLayer::kChosenPointKey), 3);

    loop.queueTap(Vec2(40, 640));  // the dim area at the window's left edge
    step(2);
    EXPECT_EQ(onMap<LevelsDialog>(), nullptr);

    tapOn(*map->getPointButtons().at(9));  // locked
    EXPECT_EQ(onMap<LevelsDialog>(), nullptr);
    EXPECT_EQ(store().getInt(RoadMapLayer::kChosenPointKey), 3);
}

TEST_F(RoadMapGamesTest, ASubLevelTheBalanceDoesNotCoverOrAClosedPurchaseChargesNothing) {
    reachSubLevel(0, 1);
    setArrivalFlags(false, false);
    const int price = ShuffleManager::getInstance()->costForLevel(2);
    ASSERT_GT(price, 0);
    User::currentUser()->updateBalance(price - 1, BalanceUpdateType::InAppPurchase);
    openMap();
    chooseSubLevel(0, 1);
    EXPECT_EQ(onMap<LevelsDialog>(), nullptr);
    EXPECT_EQ(onMap<BuyLevelDialog>(), nullptr) << "no shop, no message";

    User::currentUser()->updateBalance(1, BalanceUpdateType::InAppPurchase);
    chooseSubLevel(0, 1);
    auto* buy = onMap<BuyLevelDialog>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(onMap<LevelsDialog>(), nullptr) << "gone before the purchase dialog";
    EXPECT_EQ(buy->getLocalZOrder(), 100);
    tapOn(*map->getBuyButton());  // the purchase dialog keeps the map still
    EXPECT_EQ(shown<InAppDialog>(), nullptr);
    ASSERT_TRUE(tapUntitledButton(*buy));
    EXPECT_EQ(onMap<BuyLevelDialog>(), nullptr);
    EXPECT_EQ(balance(), price);
    EXPECT_EQ(eng::Director::instance().getSceneCount(), 1u);
}

// Play pays (also a price of 0), the music stops, the loading screen shows, and the game scene
// replaces it over the map; "Next" comes back to the map.
class RoadMapPlayTest : public RoadMapGamesTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoadMapPlayTest, PlayPaysLoadsTheCityAndNextComesBack) {
    const int subLevel = GetParam();
    reachSubLevel(0, 1);
    setArrivalFlags(false, false);
    const int price = subLevel == 0 ? 0 : ShuffleManager::getInstance()->costForLevel(2);
    User::currentUser()->updateBalance(price + 7, BalanceUpdateType::InAppPurchase);
    openMap();
    ASSERT_TRUE(mapMusicLoops());
    const std::vector<QNButton*> markersBefore = map->getPointButtons();

    chooseSubLevel(0, subLevel);
    ASSERT_TRUE(tapButton("Play"));
    EXPECT_EQ(lastTransaction(), std::to_string(price) + " level_buy");
    EXPECT_EQ(balance(), 7);
    EXPECT_EQ(onMap<BuyLevelDialog>(), nullptr);
    EXPECT_FALSE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
    ASSERT_TRUE(runUntilTheGameIsDealt());

    EXPECT_EQ(eng::Director::instance().getSceneCount(), 2u) << "the map under the game";
    auto* bar = shown<MenuLayer>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLocalZOrder(), 2);
    EXPECT_EQ(bar->getPosition(), Vec2(0, 600));
    EXPECT_EQ(bar->getContentSize(), eng::Size(960, 40));
    EXPECT_EQ(bar->getGameLayer(), layer);
    EXPECT_EQ(layer->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(layer->getPositionY(), -50);
    EXPECT_EQ(layer->getScoreManager(), bar->getScoreManager());
    EXPECT_EQ(layer->complexityIndex(), subLevel + 1);

    layer->openMenu();
    step();
    ASSERT_TRUE(tapButton("Map"));
    ASSERT_TRUE(tapButton("Next"));
    ASSERT_TRUE(runUntilTheMapIsBack());
    EXPECT_EQ(eng::Director::instance().getSceneCount(), 1u);
    EXPECT_TRUE(mapMusicLoops());
    EXPECT_NE(map->getPointButtons(), markersBefore) << "rebuilt on entry";
}

INSTANTIATE_TEST_SUITE_P(PricedAndFree, RoadMapPlayTest, ::testing::Values(1, 0));

// Completing Santorini (point 4) opens London (5): its souvenir, the ship's voyage along leg 5,
// and the rating prompt, 5 being odd.
TEST_F(RoadMapGamesTest, AWonGameBringsTheSouvenirThenTheShipSailsToTheNewCity) {
    useOnlyDeal(testing_support::kFinishDeal);
    reachSubLevel(4, 4);
    setArrivalFlags(false, false);
    setEconomy(1000, 0.5f, 2);
    openMap();
    chooseSubLevel(4, 4);
    ASSERT_TRUE(tapButton("Play"));
    ASSERT_TRUE(runUntilTheGameIsDealt());
    playFinishDealUntilLastMove();
    finishByLastMove();
    settle();
    ASSERT_NE(shown<CompleteGameDialog>(), nullptr);
    ASSERT_TRUE(tapButton("Next"));
    ASSERT_TRUE(runUntilTheMapIsBack());

    // The arrival: the souvenir of Santorini, London unlocked, the ship still at Santorini.
    EXPECT_EQ(map->getCurrentPoint()->getLevel(), 5);
    EXPECT_FLOAT_EQ(map->getScrollView()->getInnerContainer()->getPositionY(),
                    (640 - 3256) * (1 - 0.85f));
    ASSERT_NE(onMap<GiftDialog>(), nullptr);
    const QNButton* london = map->getPointButtons().at(5);
    EXPECT_EQ(london->getPictureFile(eng::ui::Button::Look::Normal), "unlock_icon@2x.png");
    EXPECT_FLOAT_EQ(london->getScale(), 0.5f);
    eng::Sprite* ship = map->getShipSprite();
    ASSERT_NE(ship, nullptr);
    const Vec2 start = map->getPointButtons().at(4)->getPosition();
    EXPECT_EQ(ship->getPosition(), start);
    EXPECT_FLOAT_EQ(ship->getScale(), 0.4f);
    EXPECT_FALSE(eng::AudioEngine::instance().isBackgroundMusicPlaying()) << "not yet";
    EXPECT_FALSE(flagsCleared());

    closeTheSouvenirAndLetItFly();
    EXPECT_TRUE(flagsCleared());
    EXPECT_EQ(loggedGifts(), std::vector<std::string>({giftRow(4)}));
    EXPECT_TRUE(GiftManager::getInstance()->isGiftEarned(4));
    EXPECT_TRUE(musicIs("sound/ship_moves.mp4", false));

    // The voyage keeps to the leg into London and ends on it.
    const eng::BezierConfig leg = RoadMapManager::getInstance()->getBezierConfigForShip(5);
    int samples = 0;
    while (ship->getNumberOfRunningActions() > 0 && samples < 1000) {
        EXPECT_LT(distanceFromCurve(ship->getPosition(), start, leg.controlPoint1,
                                    leg.controlPoint2, leg.endPosition),
                  0.5f)
            << ship->getPositionX() << ", " << ship->getPositionY();
        step();
        ++samples;
    }
    EXPECT_GT(samples, 60);
    EXPECT_EQ(ship->getPosition(), Vec2(360, 590));
    EXPECT_EQ(london->getOpacity(), 0) << "the ship stands for the city";
    EXPECT_TRUE(mapMusicLoops());

    ASSERT_NE(shown<RateDialog>(), nullptr);
    ASSERT_TRUE(tapButton("Yes"));
    ASSERT_TRUE(tapButton("Ok"));
    EXPECT_TRUE(store().getBool("application_rated"));
}

// Arrivals as the flags of a game leave them.
TEST_F(RoadMapGamesTest, EachArrivalPlaysTheSouvenirOfItsCityAndSailsOnlyToANewOne) {
    struct Case {
        const char* what;
        int current;  // the current point after the game
        bool newPoint;
        int chosen;  // the city the game was played in
        bool rated;
        bool sails;
        bool asksForRating;
    };
    const Case cases[] = {
        {"a souvenir in a completed city", 6, false, 2, false, false, false},
        {"a new city, even", 2, true, 1, false, true, false},
        {"a new city, odd", 3, true, 2, false, true, true},
        {"a new city, odd, rated", 3, true, 2, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setInt(kCurrentLevelStorageKey, c.current);
        setArrivalFlags(c.newPoint, !c.newPoint);
        setChosenPoint(c.chosen);
        store().setBool("application_rated", c.rated);
        store().flush();
        eng::AudioEngine::instance().stopBackgroundMusic();
        const std::vector<std::string> giftsBefore = loggedGifts();
        openMap();
        EXPECT_EQ(map->getShipSprite() != nullptr, c.sails);
        EXPECT_FALSE(eng::AudioEngine::instance().isBackgroundMusicPlaying());

        closeTheSouvenirAndLetItFly();
        EXPECT_TRUE(flagsCleared());
        std::vector<std::string> gifts = giftsBefore;
        gifts.push_back(giftRow(c.chosen));
        EXPECT_EQ(loggedGifts(), gifts);

        loop.runFor(kVoyageSeconds);
        EXPECT_EQ(mapMusicLoops(), c.sails) << "no voyage, no music on this visit";
        EXPECT_EQ(shown<RateDialog>() != nullptr, c.asksForRating);
    }
}

TEST_F(RoadMapGamesTest, AnArrivalCutShortPlaysAgainOnTheNextEntry) {
    store().setInt(kCurrentLevelStorageKey, 6);
    setArrivalFlags(false, true);
    setChosenPoint(3);
    openMap();
    ASSERT_NE(onMap<GiftDialog>(), nullptr);
    openMap();  // the application ended with the dialog open
    ASSERT_NE(onMap<GiftDialog>(), nullptr);
    EXPECT_FALSE(flagsCleared());
    EXPECT_TRUE(loggedGifts().empty());
}

// The chosen city comes from the store, which a player can edit: one outside the voyage gives
// the souvenir of the nearest city.
TEST_F(RoadMapGamesTest, AChosenCityOutsideTheVoyageGivesTheSouvenirOfTheNearestCity) {
    const std::pair<int, int> cases[] = {{99, 24}, {-7, 0}};
    store().setInt(kCurrentLevelStorageKey, 24);
    for (const auto& [chosen, city] : cases) {
        SCOPED_TRACE(chosen);
        std::vector<std::string> gifts = loggedGifts();
        setArrivalFlags(false, true);
        setChosenPoint(chosen);
        openMap();
        closeTheSouvenirAndLetItFly();
        EXPECT_TRUE(flagsCleared());
        gifts.push_back(giftRow(city));
        EXPECT_EQ(loggedGifts(), gifts);
    }
}

// What the player does while the souvenir of Thebes (point 2) flies: the souvenir shown is
// recorded once, under its own city. Leaving the map drops the flight with the visit, and the
// arrival, its flags still set, plays again on the way back; a city tapped names the next
// game's city, not the souvenir's.
TEST_F(RoadMapGamesTest, TheSouvenirShownIsRecordedOnceWhateverHappensDuringItsFlight) {
    struct Case {
        const char* what;
        std::function<void()> duringTheFlight;
    };
    const Case cases[] = {
        {"the map left and come back",
         [this] {
             tapOn(*map->getMenuButton());
             ASSERT_EQ(eng::Director::instance().getSceneCount(), 2u);
             eng::Director::instance().popScene();
             ASSERT_TRUE(runUntilTheMapIsBack());
             step();
             EXPECT_FALSE(flagsCleared());
             closeTheSouvenirAndLetItFly();
         }},
        {"a city tapped",
         [this] {
             tapOn(*map->getPointButtons().at(0));
             ASSERT_NE(onMap<LevelsDialog>(), nullptr);
             ASSERT_EQ(store().getInt(RoadMapLayer::kChosenPointKey), 0);
         }},
    };
    reachSubLevel(3, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> gifts = loggedGifts();
        const std::string earned = store().getString("earned_souvenirs");
        setArrivalFlags(true, false);
        setChosenPoint(2);
        openMap();
        GiftDialog* gift = onMap<GiftDialog>();
        ASSERT_NE(gift, nullptr);
        ASSERT_TRUE(tapUntitledButton(*gift));  // the flight has begun
        c.duringTheFlight();
        loop.runFor(kFlightSeconds + kVoyageSeconds);

        EXPECT_TRUE(flagsCleared());
        gifts.push_back(giftRow(2));
        EXPECT_EQ(loggedGifts(), gifts);
        EXPECT_EQ(store().getString("earned_souvenirs"), earned + " 0.3");
    }
}

TEST_F(RoadMapGamesTest, TheDailyCoinsAreOfferedOnEntryButNotOnTheFirstRun) {
    struct Case {
        const char* what;
        bool firstRun;
        bool takenToday;
        bool arrival;
        bool offered;
    };
    const Case cases[] = {
        {"due", false, false, false, true},
        {"due, over an arrival", false, false, true, true},
        {"taken today", false, true, false, false},
        {"due on the first run", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setBool(RoadMapLayer::kFirstLoadKey, c.firstRun);
        if (c.takenToday)
            store().setInt("lastDailyPickTimestamp", static_cast<int>(getTimestampInSeconds()));
        else
            store().deleteKey("lastDailyPickTimestamp");
        setArrivalFlags(false, c.arrival);
        testing_support::LogCapture log;
        openMap();
        auto* daily = onMap<CollectCoinsDialog>();
        EXPECT_EQ(daily != nullptr, c.offered);
        if (daily != nullptr && c.arrival) {
            const std::vector<eng::Node*>& drawn = eng::Director::instance().getLastDrawList();
            EXPECT_GT(std::find(drawn.begin(), drawn.end(), daily),
                      std::find(drawn.begin(), drawn.end(), onMap<GiftDialog>()))
                << "the daily coins on top";
        }
        EXPECT_TRUE(log.contains("AdMobManagerAndroid::loadRewardedVideo")) << "a video preloaded";
    }
}

// Collecting the daily coins over an arrival leaves the map still under the souvenir dialog.
// Should the map be left all the same (a scene pushed over it), the way back plays the arrival
// once, and its souvenir is recorded once.
TEST_F(RoadMapGamesTest, AnArrivalLeftUnderTheDailyCoinsPlaysOnceOnTheWayBack) {
    store().deleteKey("lastDailyPickTimestamp");
    setArrivalFlags(false, true);
    setChosenPoint(3);
    openMap();
    ASSERT_TRUE(tapButton("Collect"));
    ASSERT_EQ(onMap<CollectCoinsDialog>(), nullptr);
    ASSERT_NE(onMap<GiftDialog>(), nullptr);
    tapOn(*map->getMenuButton());
    ASSERT_EQ(eng::Director::instance().getSceneCount(), 1u) << "the map stays still";
    eng::Director::instance().pushScene(eng::Scene::create());
    step();
    eng::Director::instance().popScene();
    ASSERT_TRUE(runUntilTheMapIsBack());
    step();

    int closed = 0;
    for (; closed < 3 && onMap<GiftDialog>() != nullptr; ++closed) {
        ASSERT_TRUE(tapUntitledButton(*onMap<GiftDialog>()));
        loop.runFor(kFlightSeconds);
    }
    EXPECT_EQ(closed, 1) << "one souvenir dialog";
    EXPECT_TRUE(flagsCleared());
    EXPECT_EQ(loggedGifts(), std::vector<std::string>{giftRow(3)});
}

}  // namespace
