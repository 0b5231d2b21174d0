// The play scene's board: one deal's rules model, its card views, touches, undo, hints, the
// game menu and the end of the game.
#pragma once

#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class CardView;
class CardViewMoveManager;
class HintManager;
class MenuLayer;
class Move;
class PositionAdapter;
class RoadmapPoint;
class RoadmapSubLevel;
class ScoreManager;
class Shuffle;
class Stage;
class State;
class UndoMoveDialog;
enum class GameMenuDialogCallBackType : int;
enum class NoMovesDialogCallBackType : int;

namespace eng {
class ColorLayer;
class Node;
class Touch;
}  // namespace eng

// How a deal starts: a new deal from the catalogue, or the current deal dealt again.
enum class GameType : int { NewDeal = 0, Replay = 1 };

// Constructed directly (not through a create function) and handed to its game scene, which owns
// it: `auto* layer = new GameLayer(...); scene->addChild(layer, 1); layer->release();`. The layer
// is placed 50 units down, under the 40-unit top bar. Main thread only.
//
// Every deal (the first, each new deal and each replay) replaces the rules model, the card views,
// the geometry and the card-move and hint managers, frees every undo record of the deal before
// and restarts the score. The deal record comes from the catalogue as a playable deal of the
// sub-level's complexity or, failing that, of the nearest complexity the catalogue has; with no
// playable deal at all the board stays empty and nothing is charged for it.
//
// The top bar may be null (or not yet built): the layer then links to nothing and pauses
// nothing at the end of the game.
class GameLayer : public eng::Layer {
  public:
    // Builds the board of sub-level `subLevel` (0 to 4) of `point`, deals a new deal, adds the
    // city's colour and scenery and the touch listener, and picks the city's background track.
    // `score` must not be null; it is retained while the layer lives. The point is kept as given
    // (points live for the whole run).
    GameLayer(MenuLayer* topBar, ScoreManager* score, RoadmapPoint* point, int subLevel);
    ~GameLayer() override;
    // Starts decoding the large pictures a game of `point` loads as it is built and as it ends,
    // so that they are ready then (see eng::TextureCache::prefetchImage).
    static void prefetchArt(const RoadmapPoint* point);

    // Starts the background track (looping) once the scene is shown, also when it is shown again.
    void onEnter() override;
    // The three handlers of the board's touch listener (a cancelled touch ends like an ended
    // one). Only the first touch of the list counts.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;

    // The deal record being played; null only when the catalogue had no playable deal.
    virtual Shuffle* getShuffle() const;
    // Retains the new record and releases the old one; nothing when it is the one held.
    virtual void setShuffle(Shuffle* deal);

    ScoreManager* getScoreManager() const { return scoreManager; }
    RoadmapPoint* getGamePoint() const { return point; }
    // The board as it stands, for whoever reads it (the host's player, tests): the deal's model
    // (null without a deal) and one view per card and placeholder in `Stage::getAllCards` order
    // of the deal.
    const Stage* getStage() const { return stage.get(); }
    const std::vector<CardView*>& getCardViews() const { return cardViews; }
    // point level * 5 + sub-level index + 1, 1 to 125.
    int complexityIndex() const;

    // Starts a deal: NewDeal takes a new record from the catalogue (keeping the current one when
    // the catalogue has none), Replay deals the current record again. The score starts afresh.
    void prepareGameToPlay(GameType type);
    // The city's colour; 32, 189, 196 for a point outside the 25 cities.
    eng::Rgba backgroundColorForCurrentPoint() const;

    // The top bar's buttons. Undo asks for confirmation of the paid undo (nothing without a
    // move); a hint costs the third star whether or not a move is shown; the menu offers a new
    // deal, a replay, the main menu and the map.
    void undo();
    void showHint();
    void openMenu();

    // Whether the deal can be finished automatically: the stock is empty, the waste holds at
    // most three cards and no tableau card is face down. False without a deal.
    bool checkIsGameOver() const;

  private:
    // ---- construction, themes and dealing ----
    void prepareCardViewForCurrentPoint();
    void addBackgroundLayer();
    void addTouchListener();
    void pickBackgroundSound();
    // A playable record for this sub-level, or null when the catalogue has none.
    Shuffle* fetchPlayableShuffle() const;
    // Makes `deal` (when not null) the record and deals it; without a record the board stays
    // empty.
    void startDeal(Shuffle* deal);
    // Removes the views and frees the undo records, the managers, the geometry and the model.
    void discardDeal();
    void initCards();
    void onDealRevealed();
    void updateCardZIndexes();
    // A new snapshot of every card of the deal, owned by the caller.
    State* getState() const;
    // The top bar's link to this layer, and the bar to pause at the end; nothing until the top
    // bar is part of the game.
    void linkTopBar();
    eng::Node* topBarNode() const;

    // ---- touches and moves ----
    // Whether the deal's opening flips are still running (every view is then pending).
    bool isRevealingDeal() const;
    eng::Vec2 touchToPoint(const eng::Touch* touch) const;
    CardView* touchingCardView(const eng::Touch* touch) const;
    CardView* cardViewUnderCardView(CardView* view) const;
    bool tryToMoveToFoundation(CardView* view);
    void moveCardViewTo(CardView* view, CardView* target);
    void onCardMoveFinished(CardView* view);
    void drawFromStock();
    // Returns false when the redeal found no move left and handed over to the no-moves dialog.
    bool redeal();
    void endCheck();

    // ---- undo, hints, menu, no moves and the end ----
    RoadmapSubLevel* currentSubLevel() const;
    int currentPrice() const;
    void onUndoConfirmed(UndoMoveDialog* dialog, bool confirmed);
    void onGameMenuChoice(GameMenuDialogCallBackType choice);
    void onNoMovesChoice(NoMovesDialogCallBackType choice);
    void showNoMovesDialog();
    // The paid new deal or replay of both dialogs: nothing unless the balance covers the price
    // and there is a deal to start.
    void startPaidDeal(GameType type);
    // The game ends as lost once the dialog that chose it has closed.
    void endGameAfterDialog();
    void openMainMenu();
    void updateScoreAndAutoMoveCards();
    void endGame(bool won);
    // The winnings of a won game: stars, coins and the progress written. Returns the coins.
    int recordWin(int& stars);
    void sendGameStatistics(bool won);

    eng::ColorLayer* backgroundLayer = nullptr;
    // getTimestampInMilliseconds() of the last touch end not taken as a double tap; 0 at start.
    int lastTouchEndMs = 0;
    // The held view's position minus the touch point at touch begin.
    eng::Vec2 dragOffset;
    // The view held by the finger; null when none is.
    CardView* draggedView = nullptr;
    std::vector<CardView*> cardViews;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<PositionAdapter> positionAdapter;
    std::unique_ptr<CardViewMoveManager> moveManager;
    std::unique_ptr<HintManager> hintManager;
    ScoreManager* scoreManager;  // retained
    MenuLayer* menuLayer;
    // One record per card move and per draw of the deal; an undo pops and frees one.
    std::stack<std::unique_ptr<Move>> moves;
    RoadmapPoint* point;
    int subLevel;
    std::string backgroundSound;
    // Redeals since the last card move or undo.
    int redealsSinceMove = 0;
    // Set once the deal has ended (won or lost) until the next deal starts: the board takes no
    // more moves and keeps the look of its end.
    bool gameOver = false;
    Shuffle* shuffle = nullptr;  // retained
};
