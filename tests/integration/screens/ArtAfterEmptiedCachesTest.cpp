// Screens and dialogs that empty the texture and sprite-frame caches while another screen stays
// alive beneath them: the contact screen over a game or the map, the daily coins over an
// arrival, a finished game over the map. Whatever the screen beneath builds afterwards (the
// cards of a new deal, India's clouds, the ship's voyage) finds its art, and nothing is logged
// missing on the way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "autoplay/BoardPlayer.h"
#include "controller/Dialogs/CollectCoinsDialog.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Dialogs/GiftDialog.h"
#include "controller/Scenes/ContactLayer.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/MainMenuLayer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "model/User.h"
#include "support/LogCapture.h"
#include "support/MissingArt.h"
#include "support/RoadMapTest.h"
#include "view/CardView.h"
#include "view/QNButton.h"

namespace {

using testing_support::missingArtLines;

const double kRevealSeconds = 3;      // the main menu's buttons have all popped in
const double kVoyageSeconds = 2.743;  // 78 frames of the ship, longer than its 2.5 s path
const double kCloudsSeconds = 12;     // India spawns a cloud every 3 to 10 s
const int kFramesForTheFlight = 120;

eng::Director& director() {
    return eng::Director::instance();
}

class ArtAfterEmptiedCachesTest : public testing_support::RoadMapTest {
  protected:
    void SetUp() override {
        RoadMapTest::SetUp();
        User::currentUser()->updateBalance(5000, BalanceUpdateType::InAppPurchase);
        log.clear();
    }

    // From the map into the first deal of `city`, through its loading screen.
    void playFirstDealOf(int city) {
        reachSubLevel(city, 0);
        setArrivalFlags(false, false);
        openMap();
        chooseSubLevel(city, 0);
        ASSERT_TRUE(tapButton("Play"));
        ASSERT_TRUE(runUntilTheGameIsDealt());
    }

    // Main menu -> Contact -> close -> Back, from the running screen back to it.
    void visitTheContactScreen() {
        eng::Scene* menu = director().getRunningScene();
        ASSERT_NE(shown<MainMenuLayer>(), nullptr);
        loop.runFor(kRevealSeconds);
        tapPicture("contact@2x.png");
        ASSERT_NE(shown<ContactLayer>(), nullptr);
        tapPicture("menu_close_button@2x.png");
        ASSERT_NE(shown<MainMenuLayer>(), nullptr);
        tapPicture("back_btn_normal@2x.png");
        ASSERT_NE(director().getRunningScene(), menu);
    }

    void visitTheContactScreenFromTheGame() {
        layer->openMenu();
        step();
        ASSERT_TRUE(tapButton("Menu"));
        visitTheContactScreen();
        ASSERT_EQ(director().getRunningScene(), gameScene);
    }

    // The game menu's `choice` ("New" or "Replay"), until the deal is dealt.
    void dealAgain(const std::string& choice) {
        layer->openMenu();
        step();
        ASSERT_TRUE(tapButton(choice));
        ASSERT_TRUE(loop.runUntil([this] { return autoplay::isDealt(*layer); }, 600));
    }

    void expectEveryCardFace() {
        for (const CardView* view : layer->getCardViews()) {
            if (view->pictureSprite() != nullptr) {
                EXPECT_NE(view->pictureSprite()->getSpriteFrame(), nullptr)
                    << testing_support::codeOf(*view);
            }
        }
    }

    // Closes the souvenir dialog and follows the ship's whole voyage: its sailing animation
    // outlasts its 2.5 s path, so it still runs after 2.6 s.
    void closeTheSouvenirAndSail() {
        GiftDialog* gift = onMap<GiftDialog>();
        ASSERT_NE(gift, nullptr);
        ASSERT_TRUE(tapUntitledButton(*gift));
        eng::Sprite* ship = map->getShipSprite();
        ASSERT_NE(ship, nullptr);
        ASSERT_TRUE(loop.runUntil([ship] { return ship->getNumberOfRunningActions() > 0; },
                                  kFramesForTheFlight));
        loop.runFor(2.6);
        EXPECT_GT(ship->getNumberOfRunningActions(), 0u) << "the ship sails on all its frames";
        loop.runFor(kVoyageSeconds - 2.6 + 0.1);
        EXPECT_EQ(ship->getNumberOfRunningActions(), 0u);
    }

    testing_support::LogCapture log;
};

class AGameUnderTheContactScreenTest : public ArtAfterEmptiedCachesTest,
                                       public ::testing::WithParamInterface<int> {};

// The contact screen empties the sprite-frame cache with a game beneath; the deals dealt after
// it still show every card's picture, and India's clouds keep coming.
TEST_P(AGameUnderTheContactScreenTest, DealsAgainWithEveryCardFace) {
    playFirstDealOf(GetParam());
    visitTheContactScreenFromTheGame();
    for (const char* choice : {"New", "Replay"}) {
        SCOPED_TRACE(choice);
        dealAgain(choice);
        expectEveryCardFace();
    }
    loop.runFor(kCloudsSeconds);
    EXPECT_EQ(missingArtLines(log), std::vector<std::string>{});
}

// One city of each country, and the ones whose scenery drops frames from the cache itself.
INSTANTIATE_TEST_SUITE_P(Cities, AGameUnderTheContactScreenTest,
                         ::testing::Values(0, 2, 8, 9, 10, 14, 15, 20, 22));

// The ways onto the map that empty a cache just before an arrival sails the ship to a new city.
TEST_F(ArtAfterEmptiedCachesTest, TheShipSailsOnAllItsFramesAfterEveryEmptying) {
    struct Route {
        const char* what;
        std::function<void()> toTheArrival;
    };
    const Route routes[] = {
        {"the daily coins collected over the souvenir",
         [this] {
             reachSubLevel(3, 0);
             setArrivalFlags(true, false);
             setChosenPoint(2);
             eng::KeyValueStore::instance().deleteKey("lastDailyPickTimestamp");
             openMap();
             ASSERT_NE(onMap<CollectCoinsDialog>(), nullptr);
             ASSERT_TRUE(tapButton("Collect"));
         }},
        {"the contact screen over the map",
         [this] {
             reachSubLevel(3, 0);
             setArrivalFlags(false, false);
             openMap();
             setArrivalFlags(true, false);
             setChosenPoint(2);
             tapOn(*map->getMenuButton());
             visitTheContactScreen();
             ASSERT_EQ(director().getRunningScene(), mapScene);
         }},
        {"a won game that opened the city, on the day's first visit",
         [this] {
             useOnlyDeal(testing_support::kFinishDeal);
             reachSubLevel(3, 4);
             setArrivalFlags(false, false);
             openMap();
             chooseSubLevel(3, 4);
             ASSERT_TRUE(tapButton("Play"));
             ASSERT_TRUE(runUntilTheGameIsDealt());
             playFinishDealUntilLastMove();
             finishByLastMove();
             ASSERT_TRUE(
                 loop.runUntil([this] { return shown<CompleteGameDialog>() != nullptr; }, 600));
             loop.runFor(3);
             eng::KeyValueStore::instance().deleteKey("lastDailyPickTimestamp");
             ASSERT_TRUE(tapButton("Next"));
             ASSERT_TRUE(runUntilTheMapIsBack());
             step();
             ASSERT_TRUE(tapButton("Collect"));
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        log.clear();
        route.toTheArrival();
        if (HasFatalFailure())
            return;
        closeTheSouvenirAndSail();
        loop.runFor(1);
        EXPECT_EQ(missingArtLines(log), std::vector<std::string>{});
    }
}

}  // namespace
