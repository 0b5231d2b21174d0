// Dialogs lying over one another on the road map: the map stays still until the last of them
// closes, and the dialogs that pay (daily coins, chest) are offered once over the map, so the
// day's gift is credited once whatever the route.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/manager/core/EconomyManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/CollectCoinsDialog.h"
#include "controller/Dialogs/EarnCoinsDialog.h"
#include "controller/Dialogs/GiftDialog.h"
#include "controller/Dialogs/InAppDialog.h"
#include "controller/Dialogs/LevelsDialog.h"
#include "controller/Dialogs/RateDialog.h"
#include "controller/Scenes/MainMenuLayer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "model/User.h"
#include "support/DatabaseTest.h"
#include "support/RoadMapTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;

const double kFlightSeconds = 1.0;
const double kVoyageSeconds = 2.8;

eng::Director& director() {
    return eng::Director::instance();
}

eng::KeyValueStore& store() {
    return eng::KeyValueStore::instance();
}

// The dialog's buttons in the order they were added.
std::vector<QNButton*> buttonsOf(const eng::Node& dialog) {
    std::vector<QNButton*> buttons;
    for (eng::Node* child : dialog.getChildren()) {
        if (auto* button = dynamic_cast<QNButton*>(child))
            buttons.push_back(button);
    }
    return buttons;
}

int dailyGiftsCredited() {
    return std::stoi(testing_support::rowsAsText(
                         "SELECT COUNT(*) FROM balance_transaction WHERE type = 'daily_coins'")
                         .at(0));
}

// How many dialogs of type T lie directly on the running scene.
template <class T>
std::size_t countOnTheScene() {
    std::size_t count = 0;
    for (eng::Node* child : director().getRunningScene()->getChildren())
        count += dynamic_cast<T*>(child) != nullptr ? 1 : 0;
    return count;
}

class DialogsOverTheMapTest : public testing_support::RoadMapTest {
  protected:
    void SetUp() override {
        RoadMapTest::SetUp();
        EconomyManager::setDailyCoinsCoefficient(2);
        reachSubLevel(1, 0);  // a current deal with a price, so that the gift is worth coins
        setArrivalFlags(false, false);
    }

    // The menu button takes no tap: the main menu does not come.
    void expectTheMapStill() {
        tapOn(*map->getMenuButton());
        EXPECT_EQ(director().getSceneCount(), 1u) << "the map took a tap under a dialog";
        if (director().getSceneCount() > 1) {
            director().popScene();
            ASSERT_TRUE(runUntilTheMapIsBack());
        }
    }

    // The menu button opens the main menu again; back to the map.
    void expectTheMapLive() {
        tapOn(*map->getMenuButton());
        EXPECT_NE(shown<MainMenuLayer>(), nullptr) << "the map takes touches again";
        if (director().getSceneCount() > 1) {
            director().popScene();
            ASSERT_TRUE(runUntilTheMapIsBack());
            step();
        }
    }

    void openTheShopThroughTheChest() {
        tapOn(*map->getChestButton());
        EarnCoinsDialog* earn = shown<EarnCoinsDialog>();
        ASSERT_NE(earn, nullptr);
        tapOn(*buttonsOf(*earn).at(2));  // Buy
        ASSERT_EQ(shown<EarnCoinsDialog>(), nullptr);
        ASSERT_NE(shown<InAppDialog>(), nullptr);
    }

    // Without a store every purchase fails at once.
    void failAPurchase() {
        InAppDialog* shop = shown<InAppDialog>();
        ASSERT_NE(shop, nullptr);
        tapOn(*shop->getBuyButton(0));
        ASSERT_NE(shown<InAppDialog>(), nullptr) << "the shop stays open";
    }

    void closeTheShop() {
        InAppDialog* shop = shown<InAppDialog>();
        ASSERT_NE(shop, nullptr);
        tapOn(*shop->getCloseButton());
    }

    // A new city's arrival on an odd point, so that the rating prompt follows the voyage; the
    // souvenir closed, the ship sails.
    void sailToANewCity() {
        reachSubLevel(3, 0);
        setArrivalFlags(true, false);
        setChosenPoint(2);
        openMap();
        GiftDialog* gift = onMap<GiftDialog>();
        ASSERT_NE(gift, nullptr);
        ASSERT_TRUE(tapUntitledButton(*gift));
        loop.runFor(kFlightSeconds);
    }

    // Collects every daily-coins offer on the map, at most three.
    void collectEveryOffer() {
        for (int i = 0; i < 3 && onMap<CollectCoinsDialog>() != nullptr; ++i)
            ASSERT_TRUE(tapButton("Collect"));
        EXPECT_EQ(onMap<CollectCoinsDialog>(), nullptr);
    }
};

TEST_F(DialogsOverTheMapTest, TheMapStaysStillUntilTheLastOfItsDialogsCloses) {
    struct Chain {
        const char* what;
        std::function<void()> leaveOneDialogOpen;
        std::function<void()> closeIt;
    };
    const Chain chains[] = {
        {"the souvenir under the daily coins",
         [this] {
             store().deleteKey("lastDailyPickTimestamp");
             setArrivalFlags(false, true);
             setChosenPoint(0);
             openMap();
             ASSERT_TRUE(tapButton("Collect"));
             ASSERT_NE(onMap<GiftDialog>(), nullptr);
         },
         [this] {
             ASSERT_TRUE(tapUntitledButton(*onMap<GiftDialog>()));
             loop.runFor(kFlightSeconds);
         }},
        {"the shop after earn-coins",
         [this] {
             setArrivalFlags(false, false);
             openMap();
             openTheShopThroughTheChest();
         },
         [this] { closeTheShop(); }},
        {"the shop after a failed purchase",
         [this] {
             setArrivalFlags(false, false);
             openMap();
             tapOn(*map->getBuyButton());
             failAPurchase();
         },
         [this] { closeTheShop(); }},
        {"the sub-level dialog after the rating prompt",
         [this] {
             sailToANewCity();
             tapOn(*map->getPointButtons().at(0));  // during the voyage
             ASSERT_NE(onMap<LevelsDialog>(), nullptr);
             loop.runFor(kVoyageSeconds);
             ASSERT_NE(shown<RateDialog>(), nullptr);
             ASSERT_TRUE(tapButton("No"));
             ASSERT_NE(onMap<LevelsDialog>(), nullptr);
         },
         // A touch outside it: with the map still, it only closes the sub-level dialog.
         [] {}},
        {"earn-coins after the rating prompt",
         [this] {
             sailToANewCity();
             tapOn(*map->getChestButton());  // during the voyage
             ASSERT_NE(shown<EarnCoinsDialog>(), nullptr);
             loop.runFor(kVoyageSeconds);
             ASSERT_NE(shown<RateDialog>(), nullptr);
             ASSERT_TRUE(tapButton("No"));
             tapOn(*map->getChestButton());
             EXPECT_EQ(countOnTheScene<EarnCoinsDialog>(), 1u);
         },
         [this] { tapOn(*buttonsOf(*shown<EarnCoinsDialog>()).at(0)); }},
    };
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.what);
        chain.leaveOneDialogOpen();
        if (HasFatalFailure())
            return;
        expectTheMapStill();
        chain.closeIt();
        expectTheMapLive();
    }
}

// Only the map offers the daily coins, on entry; however the player comes and goes, and however
// many offers are made, the day's gift is credited once.
TEST_F(DialogsOverTheMapTest, TheDailyGiftIsCreditedOncePerDayWhateverTheRoute) {
    struct Route {
        const char* what;
        std::function<void()> comeAndGo;
    };
    const Route routes[] = {
        {"an entry", [this] { openMap(); }},
        {"a failed purchase, the map left and entered again with the offer open",
         [this] {
             store().setInt("lastDailyPickTimestamp", static_cast<int>(getTimestampInSeconds()));
             openMap();
             store().deleteKey("lastDailyPickTimestamp");  // midnight passes
             tapOn(*map->getBuyButton());
             for (int visit = 0; visit < 2; ++visit) {
                 failAPurchase();
                 tapOn(*map->getMenuButton());
                 if (shown<MainMenuLayer>() != nullptr) {
                     director().popScene();
                     ASSERT_TRUE(runUntilTheMapIsBack());
                     step();
                 }
             }
             closeTheShop();
             expectTheMapLive();  // the day's offer comes with this entry
         }},
        {"the map entered again under its offer",
         [this] {
             openMap();
             ASSERT_NE(onMap<CollectCoinsDialog>(), nullptr);
             director().pushScene(eng::Scene::create());
             step();
             director().popScene();
             ASSERT_TRUE(runUntilTheMapIsBack());
             step();
             std::size_t offers = 0;
             for (eng::Node* child : map->getChildren())
                 offers += dynamic_cast<CollectCoinsDialog*>(child) != nullptr ? 1 : 0;
             EXPECT_EQ(offers, 1u) << "no second offer";
         }},
        {"two offers on the map",
         [this] {
             openMap();
             CollectCoinsDialog* second = CollectCoinsDialog::create(true);
             map->addChild(second);
             second->showDialog();
             step();
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        store().deleteKey("lastDailyPickTimestamp");
        const int credited = dailyGiftsCredited();
        const int balance = User::currentUser()->getBalance();
        const int gift = EconomyManager::getDailyCoinsCount();
        ASSERT_GT(gift, 0);
        route.comeAndGo();
        if (HasFatalFailure())
            return;
        collectEveryOffer();
        EXPECT_EQ(dailyGiftsCredited(), credited + 1);
        EXPECT_EQ(User::currentUser()->getBalance(), balance + gift);
    }
}

}  // namespace
