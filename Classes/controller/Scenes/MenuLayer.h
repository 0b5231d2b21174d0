// The play scene's top bar: Menu, Buy, the coin balance, the clock, the moves, Hint and Undo.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Label;
}
class GameLayer;
class QNButton;
class ScoreManager;

// The opener makes the bar with create(score), gives it its place (the full scene width, 40
// units high along the top edge, z 2), calls initializeComponents() and then makes the play
// layer, which links itself with setGameLayer(). Positions are in the bar's own coordinates;
// the right-hand panel follows the bar's content width at the time initializeComponents() runs.
//
// The buttons act on a touch ended and only once a play layer is linked: Menu, Undo and Hint
// forward to GameLayer::openMenu(), undo() and showHint(); Buy opens InAppDialog on the running
// scene. Every frame while on stage, updateTimer() shows the game's elapsed time, applies the
// time penalty of the score and shows the wallet's balance (read afresh) and the move count.
class MenuLayer : public eng::Layer {
  public:
    // Null when the bar cannot be made.
    static MenuLayer* create(ScoreManager* score);

    // Schedules updateTimer() for every frame.
    MenuLayer();
    // Releases the score manager and unschedules updateTimer().
    ~MenuLayer() override;

    using eng::Layer::init;
    // setScoreManager(score), then the engine layer's initialisation.
    virtual bool init(ScoreManager* score);
    virtual ScoreManager* getScoreManager() const { return scoreManager_; }
    // Retains the new manager (when not null) and releases the one held; nothing when it is the
    // one held.
    virtual void setScoreManager(ScoreManager* score);

    // The play layer the buttons act on; the bar does not retain it: both live in the scene.
    void setGameLayer(GameLayer* gameLayer) { gameLayer_ = gameLayer; }
    GameLayer* getGameLayer() const { return gameLayer_; }

    // Builds the panels, icons, buttons and labels, then registers the click listeners. Call
    // once.
    void initializeComponents();
    // The time label shows formatAsHourString(elapsed seconds), the coins label the balance of a
    // fresh User::currentUser() and the moves label the move count. Nothing before
    // initializeComponents() or without a score manager.
    void updateTimer(float dt);

    // The bar's parts; null before initializeComponents().
    QNButton* getMenuButton() const { return menuButton_; }
    QNButton* getBuyButton() const { return buyButton_; }
    QNButton* getUndoButton() const { return undoButton_; }
    QNButton* getHintButton() const { return hintButton_; }
    eng::Label* getCoinsLabel() const { return coinsLabel_; }
    eng::Label* getTimeLabel() const { return timeLabel_; }
    eng::Label* getMovesLabel() const { return movesLabel_; }

  private:
    void addTouchEventListeners();
    void openShop();

    QNButton* menuButton_ = nullptr;
    QNButton* buyButton_ = nullptr;
    QNButton* undoButton_ = nullptr;
    QNButton* hintButton_ = nullptr;
    eng::Label* coinsLabel_ = nullptr;
    eng::Label* timeLabel_ = nullptr;
    eng::Label* movesLabel_ = nullptr;
    GameLayer* gameLayer_ = nullptr;
    ScoreManager* scoreManager_ = nullptr;
};
