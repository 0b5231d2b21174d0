// The world-tour road map: the scrolling map of 25 cities, the ship and the top bar.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Bezier.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace eng {
class Label;
class Scene;
namespace ui {
class ScrollView;
}
}  // namespace eng
class QNButton;
class RoadmapPoint;

// The screen the player comes back to between games; it lies at the bottom of the scene stack
// for the rest of the run. A vertical scroll view holds six stacked map pictures (3256 units
// high), one marker per city, the ship and a row of clouds at the top of the map; a fixed top
// bar holds the menu button, the coin counter with its spinning coin, "Buy" and the chest.
//
// Made once: the construction lays out the map and the bar, starts the chest timer (every 1.0 s)
// and follows "onBalanceUpdate" for the coin counter; on a first run ("is_first_load", default
// true) it covers the map with the first-run overlay, whose button opens the first city. The
// markers are rebuilt each time the layer enters the stage, which also plays what the last game
// earned (souvenir, ship voyage, rating prompt), offers the daily coins and preloads a video.
//
// Key-value entries: "is_first_load" (bool), "chosen_point_index" (int, the city of the next
// game), and the progress flags "new_point_is_available" and "earned_new_souvenir" (bool), which
// the arrival clears only after the souvenir has flown, so an arrival cut short plays again.
class RoadMapLayer : public eng::Layer {
  public:
    static constexpr const char* kFirstLoadKey = "is_first_load";
    static constexpr const char* kChosenPointKey = "chosen_point_index";
    static constexpr const char* kNewPointKey = "new_point_is_available";
    static constexpr const char* kNewSouvenirKey = "earned_new_souvenir";
    // The map's inner height, in map units (origin bottom-left, y up).
    static constexpr float kMapHeight = 3256;
    static constexpr int kTopCloudCount = 12;

    // Null when the layer cannot be made. The opener puts it in a scene of its own.
    static RoadMapLayer* create();
    RoadMapLayer();
    // Leaves the notification centre and empties the caches of the textures nothing uses and
    // of all sprite frames.
    ~RoadMapLayer() override;

    // Rebuilds the markers, scrolls to the current city's country and plays an arrival; with no
    // arrival the map music starts at once (looping, one of two tracks at random). Then the
    // daily coins are offered (not on a first run) and a rewarded video is preloaded.
    void onEnter() override;
    // Starts decoding an arrival's art when one waits (see prefetchArrivalArt).
    void onExit() override;
    // Starts decoding the ship's sheets when an arrival with a voyage waits for the next entry,
    // so that the entry finds them ready (see eng::TextureCache::prefetchImage).
    static void prefetchArrivalArt();
    // Starts decoding the largest pictures the construction loads (the login's loading screen
    // calls it, so that the map's first entry finds them ready).
    static void prefetchArt();

    // Removes every marker, name and star from the map and builds them again from the stored
    // progress (RoadMapManager::getPoints()).
    void reloadPoints();
    // Sets the current point and adds one marker per point: a lock for a locked city, the ship
    // for the open current city, the stars plate with the city's stars otherwise; all but the
    // locks carry the city's name and open the sub-level dialog when tapped.
    void addPoints();
    // The point's 1 to 3 stars, 30 units apart from 95 units left of its position.
    void setStarsForPoint(RoadmapPoint* point);

    // The chest button shows the open chest while User::canPick(), else the closed one.
    void onTimerUpdate(float elapsed);
    // The coin counter shows the current balance.
    void onBalanceUpdate(eng::Object* sender);
    // The scroll view's listener (the top clouds drift away the first time the map is scrolled
    // to its top) and the handlers of the menu, "Buy" and chest buttons.
    void addTouchEventListeners();
    // One of the six cloud frames at random, at scale 0.6.
    eng::Sprite* createCloudForTopAnimation();
    // A cloud's wobble: a relative path that ends where it began, turning left or right at
    // random.
    eng::BezierConfig createBezierForCloud();

    // Sails the ship along the leg into `point` (level 1 to 24) with its sound on the music
    // channel; at the end the ship stands for the city, the map music starts again and the
    // rating prompt may follow.
    void moveShipToPoint(RoadmapPoint* point);
    // On an odd current city, while the player has not rated, asks for a rating; a yes goes to
    // the store (RateManager::rate()).
    void checkForRate();

    // Opens the sub-level dialog of `point` on this layer (z 99). A chosen sub-level that the
    // balance covers opens the purchase dialog (z 100), whose "Play" pays the price
    // (BalanceUpdateType::LevelBuy, also when it is 0) and starts the game. Touching outside
    // the choice, or a price above the balance, only closes it.
    void showSublevelDialog(RoadmapPoint* point);
    // Pushes a loading scene for the city's art, stops the music and empties the caches of the
    // textures nothing uses and of all sprite frames; once the art is loaded the loading scene
    // is replaced by the game scene (createGameScene). The point must stay valid for the game.
    void loadGame(RoadmapPoint* point, int subLevel);
    // A new game scene for sub-level `subLevel` of `point`: the top bar on a fresh score
    // manager, 40 units high along the top edge (z 2), and the play layer sharing that score
    // manager, 50 units down (z 1). The scene owns both; the point must outlive them.
    static eng::Scene* createGameScene(RoadmapPoint* point, int subLevel);

    // What the map shows, for the screens' tests.
    RoadmapPoint* getCurrentPoint() const { return currentPoint; }
    const std::vector<RoadmapPoint*>& getPoints() const { return points; }
    const std::vector<QNButton*>& getPointButtons() const { return pointButtons; }
    const std::vector<eng::Label*>& getPointLabels() const { return pointLabels; }
    const std::vector<eng::Sprite*>& getStarSprites() const { return starSprites; }
    eng::Sprite* getShipSprite() const { return shipSprite; }
    QNButton* getMenuButton() const { return menuButton; }
    QNButton* getBuyButton() const { return buyButton; }
    QNButton* getChestButton() const { return chestButton; }
    eng::Label* getEarnLabel() const { return earnLabel; }
    eng::Label* getCoinsLabel() const { return coinsLabel; }
    eng::ui::ScrollView* getScrollView() const { return scrollView; }
    const eng::RefVector<eng::Sprite>& getTopClouds() const { return topClouds; }
    const std::string& getMapMusicFile() const { return mapMusicFile; }

  private:
    void addMap();
    void addTopBar();
    // The coin beside the counter, turning for ever; places the counter beside it.
    eng::Sprite* makeSpinningCoin(const eng::Node* plate);
    void addTopClouds();
    void addPointMarker(RoadmapPoint* point, int index);
    void onPointTapped(int index);

    void playArrival(int level, bool newPoint);
    void flySouvenir(eng::Sprite* souvenir, int city);
    void recordArrival(int city);
    void offerDailyCoins();
    void onVoyageEnd(QNButton* target);

    void addFirstRunOverlay();
    void keepMarkersUnderOverlayStill();
    void onSubLevelChosen(RoadmapPoint* point, int index);
    void openMainMenu();
    void openShop();
    void openEarnCoins();

    RoadmapPoint* currentPoint = nullptr;
    std::vector<RoadmapPoint*> points;
    std::vector<QNButton*> pointButtons;
    std::vector<eng::Label*> pointLabels;
    std::vector<eng::Sprite*> starSprites;
    eng::Sprite* shipSprite = nullptr;
    // The souvenir of the latest arrival, flying or flown; dropped on the next entry.
    eng::Sprite* souvenirSprite = nullptr;
    QNButton* menuButton = nullptr;
    QNButton* buyButton = nullptr;
    QNButton* chestButton = nullptr;
    eng::Label* earnLabel = nullptr;
    eng::Label* coinsLabel = nullptr;
    eng::ui::ScrollView* scrollView = nullptr;
    eng::RefVector<eng::Sprite> topClouds;
    std::string mapMusicFile;
    bool cloudsPending = true;
};

// Opens every sub-level of every city with two stars and marks every city completed. Nothing
// in the game calls it.
void openAllLevels();
