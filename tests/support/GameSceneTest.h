// A fixture for whole games on the play scene: the game's window, the generated assets, a fresh
// writable folder and database, and a game scene built as the road map builds it, driven by
// touches at window coordinates on the virtual clock.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "autoplay/WindowTouches.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GameDataTest.h"

class CardView;
class GameLayer;
class RoadmapPoint;
class ScoreManager;

namespace testing_support {

// Cards are written "7H", "TS", "AC": value letter ("A", "2" to "9", "T", "J", "Q", "K"), then
// suit letter ("C", "D", "S", "H").
//
// A 104-character deal pattern. `columns[c]` gives the top cards of column c (the last one is
// the face-up top), `stock` the first cards drawn from the stock in draw order (each draw of
// three puts the third on top of the waste). Every other slot is filled with the cards not named,
// clubs to hearts and ace to king, face-down slots from the bottom of column 0 first, then the
// rest of the stock.
std::string dealPattern(const std::array<std::vector<std::string>, 7>& columns,
                        const std::vector<std::string>& stock = {});

// A deal won by foundation moves alone: the stock's eight draws each give three cards that go up
// at once (clubs, diamonds, spades and hearts from the ace to the six), then the tableau's
// sevens to jacks (and the queen of hearts) go up, uncovering every card, with the three other
// queens and the four kings left face up for the automatic finish.
extern const std::string kFinishDeal;
// Column tops A♥, 8♠, 9♥, T♠, T♣, K♦, 5♦: A♥ goes up, 8♠ on 9♥, 9♥ on T♠ or T♣, K♦ to an empty
// column, 5♦ nowhere.
extern const std::string kTouchDeal;
// Column tops K♠, K♣, Q♠, Q♣, J♠, J♣, T♠: one colour and no ace, so no move is left once the
// waste is turned back into the stock.
extern const std::string kDeadDeal;

// The window is 1920 x 1280 pixels over the 960 x 640 design (fixed width). A stand-in of the
// road map runs at the bottom of the scene stack, so the result dialog's Next has a scene to
// return to. Each test starts with no coins, no economy values and a fresh install's progress.
class GameSceneTest : public GameDataTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the deal catalogue (as a download does) with this one deal under every
    // complexity the game can ask for.
    static void useOnlyDeal(const std::string& pattern, int id = 1);
    // The economy a login would set: start coins, undo coefficient and win coefficient.
    static void setEconomy(int startCoins, float undoCoefficient, int winCoefficient);
    // Stores the progress of a player who has completed points 0 to point - 1 and the sub-levels
    // of `point` before `subLevel`, so that this sub-level is the current deal.
    static void reachSubLevel(int point, int subLevel);

    // Builds the game scene for the sub-level as the road map's game start does (a fresh score
    // manager, no top bar yet, the play layer 50 units down at z 1) and pushes it over the road
    // map; the scene is on stage after the next frame. A point outside 0 to 24 plays without a
    // point.
    GameLayer* openGame(int point, int subLevel);
    // openGame, then runs until the dealing has finished.
    GameLayer* startGame(int point, int subLevel);

    // The view of the card, or null.
    CardView* viewOf(const std::string& code) const;
    // The view of the waste's top card, or null when the waste is empty.
    CardView* wasteTop() const;
    // The view of the stock's placeholder: a tap there draws, or redeals an empty stock.
    CardView* stockView() const;
    // A tap on the node's centre, then the board settles (0.55 s, longer than a double tap).
    void tapOn(const eng::Node& node);
    // Two taps on the view, the second while the first is still a double tap's first half.
    void doubleTap(const CardView& view);
    // A drag from the view's centre to `to` (window pixels), then the board settles.
    void dragTo(const CardView& view, const eng::Vec2& to);
    // A drag between two window points, then the board settles.
    void dragBetween(const eng::Vec2& from, const eng::Vec2& to);
    // The window point over the strip of a card that shows above the cards lying on it.
    static eng::Vec2 grabPoint(const CardView& view);
    // Plays kFinishDeal by double taps until its last move but one; the last is finishByLastMove.
    void playFinishDealUntilLastMove();
    // The double tap on the jack of diamonds that uncovers the last card, without waiting
    // afterwards: the automatic finish has just begun.
    void finishByLastMove();

    // Whether some label under the running scene reads `text`.
    bool showsText(const std::string& text) const;
    // Taps the button titled `title` in the running scene; false when there is none.
    bool tapButton(const std::string& title);
    // Taps the dialog's first button without a title (its close button); false when none.
    bool tapUntitledButton(eng::Node& dialog);
    void settle();

    // The running scene's first node of type T, or null.
    template <class T>
    T* shown() const {
        eng::Scene* running = eng::Director::instance().getRunningScene();
        return running != nullptr ? autoplay::findNode<T>(*running) : nullptr;
    }

    // Each card's code, pile, slot and face, in the board's list order.
    std::vector<std::string> boardOf() const;
    // The codes of the views whose card lies in `location` (a CardLocation), in list order.
    std::vector<std::string> cardsIn(int location) const;
    // Sounds started since the test began, in order.
    static std::vector<std::string> soundsStarted();
    static int timesStarted(const std::string& sound);

    eng::Scene* mapScene = nullptr;
    eng::Scene* gameScene = nullptr;
    GameLayer* layer = nullptr;
    // The game's score manager; valid while the game scene lives.
    ScoreManager* score = nullptr;

  private:
    std::vector<RoadmapPoint*> points_;
};

// The card code of a view.
std::string codeOf(const CardView& view);

}  // namespace testing_support
