// The play layer's construction, the city themes and the start of a deal with its dealing.
#include "controller/Scenes/GameLayer.h"

#include <cstdlib>

#include "common/manager/core/ShuffleManager.h"
#include "common/manager/core/SoundManager.h"
#include "common/manager/ui/CardViewMoveManager.h"
#include "common/manager/ui/GameBGAnimationManager.h"
#include "common/manager/ui/HintManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/SparkleAnimation.h"
#include "controller/Scenes/MenuLayer.h"
#include "engine/events/EventListener.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "model/Card.h"
#include "model/Move.h"
#include "model/RoadmapPoint.h"
#include "model/Shuffle.h"
#include "model/Stage.h"
#include "model/State.h"
#include "model/World.h"
#include "view/CardView.h"
#include "view/PositionAdapter.h"

namespace {

// Sets up the play layer for one road-map point and starts, replays and clears its deals. The
// point's city picks colours, card pictures and music, with plain fallbacks elsewhere. A deal
// starts from a Shuffle whose pattern becomes a Stage; the card views, position adapter, move
// manager and hint manager are then built on that stage in turn. startDeal() clears the old deal
// before building the next, and the reveal animation ends in onDealRevealed().
constexpr int kBackgroundZOrder = -3;
constexpr float kBackgroundScale = 2.0f;
constexpr int kCardZBase = 10;
const eng::Rgba kOtherPointColour(32, 189, 196, 255);

// The point's city, or null for a point outside the 25 cities.
const world::City* cityOf(const RoadmapPoint* point) {
    // A null point is given level -1 so that it takes the same path as a point that is not a city.
    const int level = point != nullptr ? point->getLevel() : -1;
    return world::isCity(level) ? &world::city(level) : nullptr;
}

const world::Country* countryThemeOf(const RoadmapPoint* point) {
    return cityOf(point) != nullptr ? &world::country(world::countryOf(point->getLevel()))
                                    : nullptr;
}

// The country's card pictures into the sprite-frame cache; a sheet still complete there is not
// read again.
void loadCardSheet(const world::Country& country) {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(country.cardSheet);
}

// The drawing order of a card within the board: waste groups above older groups (and within a
// group index 2 above 1 above 0), stock cards by index, tableau and foundation rows by row.
int baseZOrder(const Card& card) {
    const Position at = card.getPosition();
    switch (card.getLocationType()) {
        case kLocationWaste:
            // Three slots per group keep the groups apart: index 2 of group 1 gives 5, just below
            // index 0 of group 2, which gives 6.
            return at.y * 3 + at.x;
        case kLocationStock:
            return at.x;
        default:
            return at.y;
    }
}

}  // namespace

GameLayer::GameLayer(MenuLayer* topBar, ScoreManager* score, RoadmapPoint* gamePoint,
                     int subLevelIndex)
    : scoreManager(score), menuLayer(topBar), point(gamePoint), subLevel(subLevelIndex) {
    Layer::init();
    scoreManager->retain();
    linkTopBar();
    // The theme is applied before the deal because CardView takes its paths and colour from static
    // settings, which must be in place when the views are created.
    prepareCardViewForCurrentPoint();
    prepareGameToPlay(GameType::NewDeal);
    addBackgroundLayer();
    GameBGAnimationManager::getInstance()->showAnimationForRoadmapPoint(this);
    addTouchListener();
    // Seeding must come before pickBackgroundSound(), which draws from std::rand().
    std::srand(static_cast<unsigned>(getTimestampInMilliseconds()));
    pickBackgroundSound();
}

// Asks for the sheets a game on this point will use; a point outside the cities has no card sheet,
// so only the sparkles are requested.
void GameLayer::prefetchArt(const RoadmapPoint* point) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    if (const world::Country* country = countryThemeOf(point)) {
        frames.prefetchSheet(country->cardSheet);
    }
    frames.prefetchSheet(dialogs::kSparkleSheet);
}

GameLayer::~GameLayer() {
    eng::TextureCache::instance().removeUnusedTextures();
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    setShuffle(nullptr);
    discardDeal();
    scoreManager->release();
}

void GameLayer::onEnter() {
    Layer::onEnter();
    // The name stays empty for a point without a country, and then no music is started here.
    if (!backgroundSound.empty()) {
        SoundManager::playBackground(backgroundSound.c_str(), true);
    }
}

Shuffle* GameLayer::getShuffle() const {
    return shuffle;
}

// Keeps one reference to the current shuffle; null just lets go of it. The new one is retained
// before the old one is released, so it survives even if the old one held the last other reference
// to it.
void GameLayer::setShuffle(Shuffle* deal) {
    if (deal == shuffle) {
        return;
    }
    if (deal != nullptr) {
        deal->retain();
    }
    if (shuffle != nullptr) {
        shuffle->release();
    }
    shuffle = deal;
}

int GameLayer::complexityIndex() const {
    // Without a point, level 0 stands in, so a deal can still be fetched.
    return world::complexityIndex(point != nullptr ? point->getLevel() : 0, subLevel);
}

eng::Rgba GameLayer::backgroundColorForCurrentPoint() const {
    const world::City* city = cityOf(point);
    return city != nullptr ? city->colour : kOtherPointColour;
}

void GameLayer::prepareCardViewForCurrentPoint() {
    CardView::setCornerCardsPath("");
    if (const world::Country* country = countryThemeOf(point)) {
        CardView::setCardsRootPath(country->cardsRootPath);
        loadCardSheet(*country);
        // cityOf() cannot be null here, because countryThemeOf() gives a country only for a point
        // that has a city.
        CardView::setCornerCardsPath(cityOf(point)->cardBackPrefix);
    }
    CardView::setCornerColor(backgroundColorForCurrentPoint());
}

void GameLayer::addBackgroundLayer() {
    backgroundLayer = eng::ColorLayer::create(backgroundColorForCurrentPoint());
    backgroundLayer->setScale(kBackgroundScale);
    addChild(backgroundLayer, kBackgroundZOrder);
}

void GameLayer::addTouchListener() {
    eng::TouchAllAtOnceListener* listener = eng::TouchAllAtOnceListener::create();
    listener->onTouchesBegan = [this](const std::vector<eng::Touch*>& touches, eng::Event* event) {
        onTouchesBegan(touches, event);
    };
    listener->onTouchesMoved = [this](const std::vector<eng::Touch*>& touches, eng::Event* event) {
        onTouchesMoved(touches, event);
    };
    listener->onTouchesEnded = [this](const std::vector<eng::Touch*>& touches, eng::Event* event) {
        onTouchesEnded(touches, event);
    };
    // A cancelled touch ends the same way as a lifted one, so a drag that is cut off still reaches
    // onTouchesEnded().
    listener->onTouchesCancelled = listener->onTouchesEnded;
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
}

void GameLayer::pickBackgroundSound() {
    if (const world::Country* country = countryThemeOf(point)) {
        // The remainder runs from 0 to trackCount - 1, and adding 1 gives track numbers from 1:
        // with 3 tracks, 1 to 3. trackCount must not be 0.
        const int track = std::rand() % country->trackCount + 1;
        backgroundSound = "sound/" + string_format(std::string(country->trackFormat), track);
    }
}

Shuffle* GameLayer::fetchPlayableShuffle() const {
    return ShuffleManager::getInstance()->fetchPlayableShuffleByEstimatedComplexity(
        complexityIndex());
}

void GameLayer::prepareGameToPlay(GameType type) {
    Shuffle* next = type == GameType::NewDeal ? fetchPlayableShuffle() : nullptr;
    // Any type but NewDeal restarts the current shuffle, and so does a new deal when none could be
    // fetched. In the constructor there is no current one yet, so a failed fetch leads to
    // startDeal(nullptr).
    startDeal(next != nullptr ? next : getShuffle());
}

void GameLayer::startDeal(Shuffle* deal) {
    setShuffle(deal);
    scoreManager->resetScoreManager();
    // Score, old deal and gameOver are reset before the null check, so without a shuffle the layer
    // is left with an empty board and no stage.
    discardDeal();
    gameOver = false;
    if (shuffle == nullptr) {
        return;
    }
    // The pattern is asked for again on each start, so a replay gets a new Stage and not the one
    // already played on.
    stage = std::make_unique<Stage>(shuffle->getParsedPattern());
    redealsSinceMove = 0;
    initCards();
}

void GameLayer::discardDeal() {
    for (CardView* view : cardViews) {
        view->removeFromParent();
    }
    cardViews.clear();
    // The dragged view may be one of those just removed, so the pointer must not outlive them.
    draggedView = nullptr;
    moves = {};
    // Helpers go in the reverse order of their making: the hint manager was built on the move
    // manager, and that on the adapter and the stage.
    hintManager.reset();
    moveManager.reset();
    positionAdapter.reset();
    stage.reset();
}

void GameLayer::initCards() {
    // A screen over the game (the contact screen) may have emptied the sprite-frame cache since
    // the theme was applied.
    if (const world::Country* country = countryThemeOf(point)) {
        loadCardSheet(*country);
    }
    for (Card* card : stage->getAllCards()) {
        cardViews.push_back(CardView::create(*card));
    }
    // The adapter takes the card size from the first view, so the views must exist before it, and
    // it must exist before the move manager, which is built with it.
    positionAdapter =
        std::make_unique<PositionAdapter>(cardViews.front()->getBoundingBox().size, *stage);
    moveManager = std::make_unique<CardViewMoveManager>(*stage, cardViews, *positionAdapter);
    hintManager = std::make_unique<HintManager>(*moveManager);
    for (CardView* view : cardViews) {
        // Set on every view before updateCardZIndexes() refreshes the faces, and cleared for all
        // of them once the opening animation reports back.
        view->revealPending = true;
        view->setPosition(moveManager->originForCardView(*view));
        addChild(view);
    }
    updateCardZIndexes();
    SoundManager::playEffect("shuffle.mp4", true);
    // Only cards that the stage has face up are turned over by the animation.
    std::vector<CardView*> tops;
    for (CardView* view : cardViews) {
        if (view->getCard()->getFaceState() == kFaceUp) {
            tops.push_back(view);
        }
    }
    moveManager->openWithAnimation(tops, [this] { onDealRevealed(); });
}

void GameLayer::onDealRevealed() {
    // Ends the shuffle sound started in initCards().
    SoundManager::stopEffects();
    for (CardView* view : cardViews) {
        view->revealPending = false;
    }
}

void GameLayer::updateCardZIndexes() {
    for (Card* card : stage->getAllCards()) {
        CardView* view = moveManager->cardViewForCard(*card);
        // The offset lifts cards well above the background at -3: a waste card in group 2 at index
        // 1 gets 2 * 3 + 1 + 10 = 17.
        view->setLocalZOrder(baseZOrder(*card) + kCardZBase);
        view->updateCardFaceState();
        if (card->getLocationType() == kLocationWaste && card->getFaceState() == kFaceUp) {
            // Among face-up waste cards, only one with nothing on top returns to the normal state.
            // Call this again after cards move, or order and state no longer match the stage.
            if (card->getCardAbove() != nullptr) {
                view->prepareCardViewForTTP();
            } else {
                view->updateCardViewToNormalState();
            }
        }
    }
}

State* GameLayer::getState() const {
    // Needs a deal in place, since the stage is null after discardDeal() or a start without a
    // shuffle.
    return takeSnapshot(*stage);
}

void GameLayer::linkTopBar() {
    // The top bar is optional; when given, it learns of this layer during construction, before any
    // deal exists.
    if (menuLayer != nullptr) {
        menuLayer->setGameLayer(this);
    }
}

eng::Node* GameLayer::topBarNode() const {
    return menuLayer;
}
