// The main menu opened from a game through the top bar's menu and the game menu's "Menu": the
// game waits unchanged underneath, silent, and plays on with its track when the menu is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/ui/ScoreManager.h"
#include "controller/Dialogs/GameMenuDialog.h"
#include "controller/Scenes/MainMenuLayer.h"
#include "controller/Scenes/MenuLayer.h"
#include "controller/Scenes/SettingsLayer.h"
#include "engine/platform/AudioEngine.h"
#include "model/CardTypes.h"
#include "model/User.h"
#include "support/TopBarGameTest.h"
#include "view/CardView.h"
#include "view/QNButton.h"

namespace {

eng::Director& director() {
    return eng::Director::instance();
}

class MainMenuFromTheGameTest : public testing_support::TopBarGameTest {
  protected:
    // The wallet and the deal are set before the game starts. The one move makes the game differ
    // from a fresh one, so a silent restart would show in the board and the move count.
    void SetUp() override {
        TopBarGameTest::SetUp();
        setEconomy(100, 0.5f, 2);
        useOnlyDeal(testing_support::kTouchDeal);
        startGameWithTopBar(0, 1);
        doubleTap(*viewOf("AH"));  // one move played
        // Kept so that the tests can tell a return to this very track from music of some other
        // kind. An empty path would make that comparison meaningless, hence the check that
        // follows.
        track = eng::AudioEngine::instance().getBackgroundMusicPath();
        ASSERT_FALSE(track.empty());
        ASSERT_TRUE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
    }

    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // The result is null when the menu did not open, so callers assert on it before using it.
    MainMenuLayer* chooseMainMenu() {
        tapOn(*bar->getMenuButton());
        EXPECT_NE(shown<GameMenuDialog>(), nullptr);
        EXPECT_TRUE(tapButton("Menu"));
        return shown<MainMenuLayer>();
    }

    // The main menu's button showing `picture`, or null.
    static QNButton* buttonOf(const MainMenuLayer& menu, const std::string& picture) {
        // The buttons are told apart by their normal picture, and children of other types are
        // skipped by the cast. The first match in child order wins.
        for (eng::Node* child : menu.getChildren()) {
            auto* button = dynamic_cast<QNButton*>(child);
            if (button != nullptr && button->getPictureFile(QNButton::Look::Normal) == picture)
                return button;
        }
        return nullptr;
    }
    static QNButton* backButtonOf(const MainMenuLayer& menu) {
        return buttonOf(menu, "back_btn_normal@2x.png");
    }

    std::string track;
};

// Compares the game before and after three seconds under the menu: board, moves, wallet and log.
TEST_F(MainMenuFromTheGameTest, TheMenuCoversTheUnchangedGameWithoutMusic) {
    const std::vector<std::string> board = boardOf();
    MainMenuLayer* menu = chooseMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(director().getSceneCount(), 3u);  // map, game, menu
    EXPECT_FALSE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
    // The game menu must be gone from the scene underneath, or it would still cover the board on
    // return.
    EXPECT_EQ(autoplay::findNode<GameMenuDialog>(*gameScene), nullptr);

    // Lets time pass with the menu on top, so that anything in the game still running on frames or
    // timers would have a chance to change it.
    loop.runFor(3.0);
    EXPECT_EQ(boardOf(), board);
    EXPECT_EQ(score->getMoveCount(), 1);
    EXPECT_EQ(User::currentUser()->getBalance(), 100) << "nothing paid or credited";
    // A game log row is written when a game ends, so an empty table shows the game is still open.
    EXPECT_EQ(testing_support::countRows("game_statistic"), 0) << "the game did not end";
}

TEST_F(MainMenuFromTheGameTest, BackReturnsToTheGameWhichPlaysOnWithItsTrack) {
    const std::vector<std::string> board = boardOf();
    MainMenuLayer* menu = chooseMainMenu();
    ASSERT_NE(menu, nullptr);
    // Counted while the menu is open and the music is off. The later started + 1 therefore means
    // exactly one start on return: neither silence nor a double start.
    const int started = timesStarted(track);
    tapOn(*backButtonOf(*menu));
    EXPECT_EQ(director().getRunningScene(), gameScene);
    EXPECT_EQ(director().getSceneCount(), 2u);
    EXPECT_TRUE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(eng::AudioEngine::instance().getBackgroundMusicPath(), track);
    EXPECT_EQ(timesStarted(track), started + 1);
    EXPECT_EQ(boardOf(), board);

    // The board takes touches again: a draw turns three cards.
    tapOn(*stockView());
    EXPECT_EQ(cardsIn(kLocationWaste).size(), 3u);
}

// Goes one scene deeper, to four on the stack, and back out again one at a time.
TEST_F(MainMenuFromTheGameTest, AScreenOpenedFromTheMenuReturnsThroughTheMenuToTheGame) {
    MainMenuLayer* menu = chooseMainMenu();
    ASSERT_NE(menu, nullptr);
    tapOn(*buttonOf(*menu, "settings@2x.png"));
    SettingsLayer* settings = shown<SettingsLayer>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(director().getSceneCount(), 4u);
    ASSERT_TRUE(tapUntitledButton(*settings));  // its close button comes first
    // The same object as before, so the settings screen uncovered the waiting menu and did not
    // build a new one.
    EXPECT_EQ(shown<MainMenuLayer>(), menu);
    // Closing the settings uncovers the menu, not the game, so the music must stay off until the
    // second step back.
    EXPECT_FALSE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
    tapOn(*backButtonOf(*menu));
    EXPECT_EQ(director().getRunningScene(), gameScene);
    EXPECT_EQ(eng::AudioEngine::instance().getBackgroundMusicPath(), track);
}

}  // namespace
