// The road map as it shows: the map and its top bar, the 25 markers by progress, the scroll to the
// current country, the coin counter, the chest by its timer, the top clouds and the first run.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/manager/core/EconomyManager.h"
#include "common/manager/ui/LevelManager.h"
#include "common/manager/ui/RoadMapManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/CollectCoinsDialog.h"
#include "controller/Dialogs/EarnCoinsDialog.h"
#include "controller/Dialogs/InAppDialog.h"
#include "controller/Dialogs/LevelsDialog.h"
#include "controller/Scenes/IntroLayer.h"
#include "controller/Scenes/MainMenuLayer.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/ui/ScrollView.h"
#include "model/RoadmapPoint.h"
#include "model/RoadmapSubLevel.h"
#include "model/User.h"
#include "support/RoadMapTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;
using Look = eng::ui::Button::Look;

// Builds the road map screen from stored progress, compares its pictures, positions and texts with
// values written out here, and then taps and drags it to see what changes. Where a test needs a
// certain level, stars, arrival flags or a first run, it stores them before openMap, because the
// markers are built on entry. From then on `map` is the screen under test, and `loop` brings it
// input and time. Node positions are in units of a 960 by 640 window, while drags are given in
// pixels, two to a unit.
constexpr float kW = 960;
constexpr float kH = 640;

enum class Marker { Lock, Ship, Stars };

// The same file is expected for the normal and the pressed look of a marker, so one name per kind
// is enough. The switch has no default; the empty string after it only serves a value outside the
// enum.
const char* pictureOf(Marker marker) {
    switch (marker) {
        case Marker::Lock:
            return "lock_icon@2x.png";
        case Marker::Ship:
            return "map_ship.png";
        case Marker::Stars:
            return "map_level_stars.png";
    }
    return "";
}

Vec2 positionOf(int level) {
    return roadmapPoints.at(static_cast<std::size_t>(level));
}

// Compares with float tolerance, in the coordinates of the node's parent: the scrolled container
// for markers and names, the map itself for the top bar.
void expectAt(const eng::Node* node, Vec2 position) {
    EXPECT_FLOAT_EQ(node->getPositionX(), position.x);
    EXPECT_FLOAT_EQ(node->getPositionY(), position.y);
}

// Stores five won sub-levels of the point with these stars.
void giveStars(int point, const std::array<int, 5>& stars) {
    for (int i = 0; i < 5; ++i) {
        RoadmapSubLevel won(i, SubLevelType::Completed, stars[static_cast<std::size_t>(i)], 0);
        LevelManager::getInstance()->updateSubLevel(&won, point);
    }
}

std::string chestPicture(const RoadMapLayer& map) {
    return map.getChestButton()->getPictureFile(Look::Normal);
}

// The helpers read `map` when they are called, so they follow the screen that the latest openMap
// made.
class RoadMapScreenTest : public testing_support::RoadMapTest {
  protected:
    // Expects each marker in its look, and a name under each city that is not locked.
    void expectMarkers(const std::vector<Marker>& looks) {
        // Guards the indexing below. A failed ASSERT leaves only this helper, so the calling test
        // goes on to its next line.
        ASSERT_EQ(map->getPointButtons().size(), 25u);
        // Counts the cities that have a name so far. The label list has no entries for locked
        // cities, so a level cannot serve as its index: with seven completed cities and the ship
        // on the eighth, labels 0 to 7 are used and the count ends at 8.
        std::size_t named = 0;
        for (int level = 0; level < 25; ++level) {
            // A failure in here is reported at a line shared by all 25 cities; the trace adds
            // which one it was.
            SCOPED_TRACE(level);
            const Marker look = looks.at(static_cast<std::size_t>(level));
            const QNButton* button = map->getPointButtons()[static_cast<std::size_t>(level)];
            EXPECT_EQ(button->getParent(), map->getScrollView()->getInnerContainer());
            EXPECT_EQ(button->getPictureFile(Look::Normal), pictureOf(look));
            EXPECT_EQ(button->getPictureFile(Look::Pressed), pictureOf(look));
            const Vec2 at = positionOf(level);
            if (look == Marker::Lock) {
                EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
                expectAt(button, at);
                continue;
            }
            EXPECT_FLOAT_EQ(button->getScale(), 0.4f);
            const eng::Label* name = map->getPointLabels().at(named++);
            EXPECT_EQ(name->getString(), roadmapNames[static_cast<std::size_t>(level)]);
            EXPECT_EQ(name->getSystemFontName(), "Dosis-Medium.otf");
            EXPECT_FLOAT_EQ(name->getSystemFontSize(), 24);
            EXPECT_EQ(name->getTextColor(), eng::Rgba(eng::Rgb::black(), 255));
            if (look == Marker::Ship) {
                expectAt(button, at);
                expectAt(name, at + Vec2(0, -70));
            } else {
                // A completed marker hangs from the middle of its right edge, 20 units right of
                // the point, so the picture reaches out to the left. The anchor is checked too
                // because the position alone would not show that shift.
                EXPECT_EQ(button->getAnchorPoint(), Vec2(1, 0.5f));
                expectAt(button, at + Vec2(20, 0));
                expectAt(name, at + Vec2(-50, -30));
            }
        }
        // Catches surplus labels, such as a name under a locked city, which the loop would not
        // have looked at.
        EXPECT_EQ(map->getPointLabels().size(), named);
    }

    // The x of each star sprite at the point's height.
    std::vector<float> starsAt(int level) const {
        std::vector<float> xs;
        for (const eng::Sprite* star : map->getStarSprites()) {
            // A star is matched to its city by height alone, with exact equality, so it must be
            // placed at precisely the y of the point. The result keeps the order of the sprite
            // list and holds offsets from the point.
            if (star->getPositionY() == positionOf(level).y)
                xs.push_back(star->getPositionX() - positionOf(level).x);
        }
        return xs;
    }

    // The finger moves down for a positive distance, which brings higher parts of the map into
    // view; a negative one goes back. 1000 pixels end at 1200, still within the 1280 that the
    // window's 640 units make.
    void dragMapDown(float pixels) {
        autoplay::drag(loop, Vec2(200, 200), Vec2(200, 200 + pixels), 6);
    }
};

TEST_F(RoadMapScreenTest, AFreshGameShowsTheShipOnTheFirstCityAndLocksEverywhereElse) {
    openMap();
    std::vector<Marker> looks(25, Marker::Lock);
    looks[0] = Marker::Ship;
    expectMarkers(looks);
    EXPECT_TRUE(map->getStarSprites().empty());
    EXPECT_EQ(map->getCurrentPoint()->getLevel(), 0);
}

TEST_F(RoadMapScreenTest, CompletedCitiesShowTheirStarsAndTheCurrentOneTheShip) {
    // City 7 becomes the current one, so 0 to 6 are completed. All stars and flags must be stored
    // before openMap builds the markers.
    reachSubLevel(7, 2);
    giveStars(0, {3, 3, 3, 3, 3});  // 15: three stars
    giveStars(1, {3, 3, 2, 2, 1});  // 11: two
    giveStars(3, {2, 2, 2, 2, 2});  // 10: one
    setArrivalFlags(false, false);
    openMap();

    std::vector<Marker> looks(25, Marker::Lock);
    for (int level = 0; level < 7; ++level)
        looks[static_cast<std::size_t>(level)] = Marker::Stars;
    looks[7] = Marker::Ship;
    expectMarkers(looks);
    // Stars stand 30 units apart, starting 95 left of the point, so a city with fewer stars lacks
    // the ones on the right.
    EXPECT_EQ(starsAt(0), std::vector<float>({-95, -65, -35}));
    EXPECT_EQ(starsAt(1), std::vector<float>({-95, -65}));
    EXPECT_EQ(starsAt(3), std::vector<float>({-95}));
    // Three for city 0, two for city 1, and one each for cities 2 to 6: ten in all. Those without
    // stars given above still show one.
    EXPECT_EQ(map->getStarSprites().size(), 3u + 2u + 5u * 1u);
    for (const eng::Sprite* star : map->getStarSprites()) {
        EXPECT_FLOAT_EQ(star->getScale(), 0.26f);
        EXPECT_EQ(star->getLocalZOrder(), 50);
    }
}

// Every city completed, as openAllLevels leaves them, the last one current.
TEST_F(RoadMapScreenTest, TheLastCityCompletedShowsStarsToo) {
    openAllLevels();
    setArrivalFlags(false, false);
    openMap();
    EXPECT_EQ(map->getCurrentPoint()->getLevel(), 24);
    expectMarkers(std::vector<Marker>(25, Marker::Stars));
    for (const RoadmapPoint* point : map->getPoints()) {
        SCOPED_TRACE(point->getLevel());
        // The point is completed although its sub-levels are merely open, so the stars marker must
        // not depend on completed sub-levels.
        EXPECT_EQ(point->getType(), PointType::Completed);
        for (const RoadmapSubLevel* subLevel : *point->getSubLevels()) {
            EXPECT_EQ(subLevel->type, SubLevelType::Open);
            EXPECT_EQ(subLevel->stars, 2);
        }
    }
}

TEST_F(RoadMapScreenTest, TheMapAndItsTopBarAreLaidOutOnTheWindow) {
    openMap();
    const eng::ui::ScrollView* scroll = map->getScrollView();
    EXPECT_EQ(scroll->getContentSize(), eng::Size(kW, kH));
    EXPECT_EQ(scroll->getInnerContainerSize(), eng::Size(kW, 3256));
    std::vector<float> pictureYs;
    for (const eng::Node* child : scroll->getInnerContainer()->getChildren()) {
        // The local z order of -2 tells the background pictures from the markers, names and clouds
        // in the same container. Their heights are collected in child order and not sorted, so the
        // comparison also fixes the order in which they were added.
        if (child->getLocalZOrder() == -2) {
            EXPECT_FLOAT_EQ(child->getScale(), 1);
            EXPECT_EQ(child->getAnchorPoint(), Vec2(0, 0));
            pictureYs.push_back(child->getPositionY());
        }
    }
    // Pictures 6 (1239 high) to 1 from the bottom.
    EXPECT_EQ(pictureYs, std::vector<float>({0, 1239, 1643, 2047, 2450, 2853}));

    expectAt(map->getMenuButton(), Vec2(15, kH - 15));
    EXPECT_EQ(map->getMenuButton()->getAnchorPoint(), Vec2(0, 1));
    // Found by its place among the map's children, so adding a child before it shifts the index.
    // The cast gives null for any other type, which the ASSERT turns into a plain failure.
    const auto* plate = dynamic_cast<const eng::NineSliceSprite*>(map->getChildren().at(2));
    ASSERT_NE(plate, nullptr);
    expectAt(plate, Vec2(170, kH - 15));
    EXPECT_FLOAT_EQ(plate->getContentSize().width, 280);
    expectAt(map->getCoinsLabel(), Vec2(135, kH - 15));
    EXPECT_EQ(map->getCoinsLabel()->getString(), "0");
    EXPECT_EQ(map->getCoinsLabel()->getHorizontalAlignment(), eng::TextHAlignment::Right);
    expectAt(map->getBuyButton(), Vec2(255, kH - 16));
    ASSERT_NE(map->getBuyButton()->getTTFTitle(), nullptr);
    EXPECT_EQ(map->getBuyButton()->getTTFTitle()->getString(), "Buy");
    EXPECT_FLOAT_EQ(map->getBuyButton()->getTTFTitle()->getSystemFontSize(), 56);
    expectAt(map->getChestButton(), Vec2(kW - 50, kH - 40));
    expectAt(map->getEarnLabel(), Vec2(kW - 50, kH - 75));
    EXPECT_EQ(map->getEarnLabel()->getString(), "Earn");

    // The spinning coin: 90 frames of 1/36 s, for ever.
    const auto* coin = dynamic_cast<const eng::Sprite*>(map->getChildren().at(5));
    ASSERT_NE(coin, nullptr);
    expectAt(coin, Vec2(105, kH - 18));
    // One action means that the spin is running and nothing else moves the coin.
    EXPECT_EQ(coin->getNumberOfRunningActions(), 1u);

    // Offsets from the middle of the map's bottom edge: the first cloud stands at (480 - 70, 2976)
    // = (410, 2976). All of them lie in the top 640 of the map's 3256 units, the part seen when it
    // is scrolled right up.
    const std::array<Vec2, 12> clouds = {{{-70, 2976},
                                          {-180, 2956},
                                          {-140, 3016},
                                          {200, 3066},
                                          {140, 3016},
                                          {20, 3006},
                                          {140, 2906},
                                          {-80, 3056},
                                          {-90, 2906},
                                          {70, 3046},
                                          {100, 2946},
                                          {270, 2986}}};
    ASSERT_EQ(map->getTopClouds().size(), 12u);
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        SCOPED_TRACE(i);
        const eng::Sprite* cloud = map->getTopClouds().at(i);
        expectAt(cloud, Vec2(kW / 2, 0) + clouds[i]);
        EXPECT_FLOAT_EQ(cloud->getScale(), 0.6f);
        EXPECT_NE(cloud->getSpriteFrame(), nullptr);
    }
}

TEST_F(RoadMapScreenTest, TheMapOpensOnTheCurrentCountry) {
    struct Case {
        int level;
        bool newPoint;
        float percent;
    };
    // Each country of five cities takes 20 percent off, and a newly reached point adds 5 back, so
    // the map opens a little lower. Level 15 is in the fourth country: 100 - 3 * 20 = 40, and 45
    // when new. Levels 4 and 5 lie on either side of a border.
    for (const Case& c :
         {Case{0, false, 100}, Case{4, false, 100}, Case{5, true, 85}, Case{5, false, 80},
          Case{12, false, 60}, Case{15, true, 45}, Case{19, false, 40}, Case{24, false, 20}}) {
        SCOPED_TRACE(c.level);
        eng::KeyValueStore::instance().setInt(kCurrentLevelStorageKey, c.level);
        setArrivalFlags(c.newPoint, false);
        openMap();
        // The container's y with the map's top in view: 640 - 3256 = -2616. At 100 percent y is 0
        // and the bottom shows; at 85 percent it is -2616 * 0.15 = -392.4.
        const float lowest = kH - 3256;
        EXPECT_FLOAT_EQ(map->getScrollView()->getInnerContainer()->getPositionY(),
                        lowest * (1 - c.percent / 100));
    }
}

// A player with progress on a device where the first run never ended: the markers built on entry
// are as still as the rest of the map.
TEST_F(RoadMapScreenTest, TheCityMarkersAreStillUnderTheFirstRunOverlay) {
    reachSubLevel(1, 0);
    setArrivalFlags(false, false);
    freshInstall();
    openMap();
    // Without the overlay in place, a tap that opens nothing would say nothing about it.
    ASSERT_NE(onMap<IntroLayer>(), nullptr);
    // This is the city the player has reached, so a lock cannot be the reason that no dialog
    // opens.
    tapOn(*map->getPointButtons().at(1));
    EXPECT_EQ(onMap<LevelsDialog>(), nullptr);
}

TEST_F(RoadMapScreenTest, TheCoinCounterFollowsEveryBalanceChangeAlsoUnderADialog) {
    openMap();
    // No frame runs between the change and the check, so the label has to be updated within the
    // call itself.
    User::currentUser()->updateBalance(50, BalanceUpdateType::Video);
    EXPECT_EQ(map->getCoinsLabel()->getString(), "50");

    tapOn(*map->getBuyButton());
    ASSERT_NE(shown<InAppDialog>(), nullptr);
    User::currentUser()->updateBalance(-20, BalanceUpdateType::UndoBuy);
    EXPECT_EQ(map->getCoinsLabel()->getString(), "30");
}

// The menu button stops the map's music and pushes the main menu; "Buy" and the chest open
// their dialogs on the map's scene and leave the music playing.
TEST_F(RoadMapScreenTest, TheTopBarButtonsOpenTheShopTheEarnCoinsDialogAndTheMainMenu) {
    openMap();
    const eng::AudioEngine& audio = eng::AudioEngine::instance();
    // The later checks that music goes on or stops mean something only if it was playing to begin
    // with.
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());

    tapOn(*map->getBuyButton());
    auto* shop = shown<InAppDialog>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), mapScene);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    tapOn(*shop->getCloseButton());
    EXPECT_EQ(shown<InAppDialog>(), nullptr);

    tapOn(*map->getChestButton());
    auto* earn = shown<EarnCoinsDialog>();
    ASSERT_NE(earn, nullptr);
    EXPECT_EQ(earn->getParent(), mapScene);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    ASSERT_TRUE(tapUntitledButton(*earn));  // its close button
    EXPECT_EQ(shown<EarnCoinsDialog>(), nullptr);

    tapOn(*map->getMenuButton());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_NE(shown<MainMenuLayer>(), nullptr);
    // The map's scene stays on the stack below the menu; had it been replaced, the count would be
    // 1.
    EXPECT_EQ(eng::Director::instance().getSceneCount(), 2u);
}

TEST_F(RoadMapScreenTest, TheChestOpensWithinASecondOfItsTimeAndClosesOnAPick) {
    EconomyManager::setCoinPickupInterval(60);
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // Stored before the map opens, so the chest starts closed with only a few seconds left to
    // wait.
    store.setInt("lastPickTimestamp", static_cast<int>(getTimestampInSeconds()) - 58);
    openMap();
    EXPECT_EQ(chestPicture(*map), "collect_coins_dialog/chest_closed@2x.png");

    // Open once more than 60 s have passed since the pick.
    ASSERT_TRUE(loop.runUntil([] { return User::currentUser()->canPick(); }, 600));
    // The pick is already allowed but the picture has not changed yet: the chest looks at the time
    // at intervals, not in every frame. The second that follows is long enough for the next look.
    EXPECT_EQ(chestPicture(*map), "collect_coins_dialog/chest_closed@2x.png");
    loop.runFor(1.0);
    EXPECT_EQ(chestPicture(*map), "collect_coins_dialog/chest_open@2x.png");
    EXPECT_EQ(map->getChestButton()->getPictureFile(Look::Pressed),
              "collect_coins_dialog/chest_open@2x.png");

    // A balance change of type Pick starts the wait anew, so the chest closes at its next look.
    User::currentUser()->updateBalance(5, BalanceUpdateType::Pick);
    loop.runFor(1.0);
    EXPECT_EQ(chestPicture(*map), "collect_coins_dialog/chest_closed@2x.png");
}

TEST_F(RoadMapScreenTest, TheTopCloudsDriftAwayTheFirstTimeTheMapReachesItsTop) {
    openMap();
    // Kept from before any drag, as the end positions are measured from where the clouds first
    // stood.
    std::vector<Vec2> placed;
    for (const eng::Sprite* cloud : map->getTopClouds())
        placed.push_back(cloud->getPosition());
    // A cloud counts as moving while it has a running action, so this turns false once the drift
    // has ended.
    auto anyCloudMoves = [this] {
        for (const eng::Sprite* cloud : map->getTopClouds()) {
            if (cloud->getNumberOfRunningActions() > 0)
                return true;
        }
        return false;
    };

    dragMapDown(1000);  // 500 units up the map, far from its top
    EXPECT_FALSE(anyCloudMoves());
    // These ask for 2500 units more, 3000 in all against the 2616 there are, so the map comes to
    // rest exactly at its top.
    for (int drag = 0; drag < 5; ++drag)
        dragMapDown(1000);
    ASSERT_FLOAT_EQ(map->getScrollView()->getInnerContainer()->getPositionY(), kH - 3256);
    EXPECT_TRUE(anyCloudMoves());

    loop.runFor(8.6);  // two wobbles of 3 s at the most, then 2 s sideways
    EXPECT_FALSE(anyCloudMoves());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        // Odd clouds leave to the right and even ones to the left. Cloud 0 goes from x 410 to -590
        // and cloud 1 from 300 to 1300, both beyond the 960 units of the window. The height must
        // be back at its start, so the wobble leaves no trace.
        const float away = i % 2 == 1 ? 1000 : -1000;
        EXPECT_NEAR(map->getTopClouds().at(i)->getPositionX(), placed[i].x + away, 0.01);
        EXPECT_NEAR(map->getTopClouds().at(i)->getPositionY(), placed[i].y, 0.01);
    }

    // Leaves the top and returns to it, which must not start the drift again.
    dragMapDown(-1000);
    dragMapDown(1000);
    EXPECT_FALSE(anyCloudMoves()) << "once per map";
}

TEST_F(RoadMapScreenTest, TheFirstRunOverlayLeadsToTheFirstCityOnAFreshInstallOnly) {
    freshInstall();
    openMap();
    auto* intro = onMap<IntroLayer>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->getLocalZOrder(), 1000);
    EXPECT_EQ(intro->getPosition(), Vec2(0, 0));
    EXPECT_EQ(onMap<CollectCoinsDialog>(), nullptr) << "no daily coins on the first run";

    // Everything under the overlay is still: "Buy", the chest and the map.
    tapOn(*map->getBuyButton());
    tapOn(*map->getChestButton());
    // A fresh game opens at the bottom, so the drag has plenty of map to move through and an
    // unchanged position shows that it was held back.
    const float scrolled = map->getScrollView()->getInnerContainer()->getPositionY();
    dragMapDown(600);
    EXPECT_EQ(shown<InAppDialog>(), nullptr);
    EXPECT_FLOAT_EQ(map->getScrollView()->getInnerContainer()->getPositionY(), scrolled);

    QNButton* go = nullptr;
    for (eng::Node* child : intro->getChildren()) {
        // Keeps the first button among the children; later ones are passed over.
        if (go == nullptr)
            go = dynamic_cast<QNButton*>(child);
    }
    ASSERT_NE(go, nullptr);
    tapOn(*go);
    EXPECT_EQ(onMap<IntroLayer>(), nullptr);
    auto* levels = onMap<LevelsDialog>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getLocalZOrder(), 99);
    EXPECT_EQ(levels->getRoadmapPoint()->getLevel(), 0);
    // The default of true stands for a key that was never stored, so only a stored false passes.
    EXPECT_FALSE(eng::KeyValueStore::instance().getBool(RoadMapLayer::kFirstLoadKey, true));

    openMap();  // the next launch
    EXPECT_EQ(onMap<IntroLayer>(), nullptr);
    EXPECT_NE(onMap<CollectCoinsDialog>(), nullptr) << "the daily coins, due since the install";
}

}  // namespace
