// The play layer's construction, the city themes and the start of a deal with its dealing.
#include "controller/Scenes/GameLayer.h"

#include <array>
#include <cstdlib>

#include "common/manager/core/ShuffleManager.h"
#include "common/manager/core/SoundManager.h"
#include "common/manager/ui/CardViewMoveManager.h"
#include "common/manager/ui/GameBGAnimationManager.h"
#include "common/manager/ui/HintManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Scenes/MenuLayer.h"
#include "engine/events/EventListener.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/scene/Director.h"
#include "model/Card.h"
#include "model/Move.h"
#include "model/RoadmapPoint.h"
#include "model/Shuffle.h"
#include "model/Stage.h"
#include "model/State.h"
#include "view/CardView.h"
#include "view/PositionAdapter.h"

namespace {

constexpr int kCityCount = 25;
constexpr int kCitiesPerCountry = 5;
constexpr int kBackgroundZOrder = -3;
constexpr float kBackgroundScale = 2.0f;
constexpr int kCardZBase = 10;
const eng::Rgba kOtherPointColour(32, 189, 196, 255);

struct CountryTheme {
    const char* cardsRootPath;
    const char* cardSheet;
    const char* trackFormat;
    int trackCount;
};

const std::array<CountryTheme, 5> kCountryThemes = {{
    {"cards/greece/", "cards/greece/greece_cards.plist", "game_sounds/greece/greece_sound_%d.mp4",
     6},
    {"cards/uk/", "cards/uk/uk_cards.plist", "game_sounds/uk/uk_sound_%d.mp4", 6},
    {"cards/india/", "cards/india/india_cards.plist", "game_sounds/india/india_sound_%d.mp4", 7},
    {"cards/japan/", "cards/japan/japan_cards.plist", "game_sounds/japan/japan_sound_%d.mp4", 7},
    {"cards/kenya/", "cards/kenya/kenya_cards.plist", "game_sounds/kenya/kenya_sound_%d.mp4", 6},
}};

struct CityTheme {
    const char* cardBackPrefix;
    eng::Rgba colour;
};

const std::array<CityTheme, kCityCount> kCityThemes = {{
    {"cards/greece/athens_", eng::Rgba(176, 199, 91, 255)},
    {"cards/greece/thessaloniki_", eng::Rgba(27, 49, 91, 255)},
    {"cards/greece/thebes_", eng::Rgba(84, 121, 181, 255)},
    {"cards/greece/colossus_", eng::Rgba(84, 121, 181, 255)},
    {"cards/greece/santorini_", eng::Rgba(177, 195, 221, 255)},
    {"cards/uk/london_", eng::Rgba(121, 172, 211, 255)},
    {"cards/uk/liverpool_", eng::Rgba(121, 172, 211, 255)},
    {"cards/uk/manchester_", eng::Rgba(14, 113, 173, 255)},
    {"cards/uk/edinbourgh_", eng::Rgba(255, 165, 6, 255)},
    {"cards/uk/north_angle_", eng::Rgba(132, 150, 29, 255)},
    {"cards/india/delhi_", eng::Rgba(32, 188, 195, 255)},
    {"cards/india/agra_", eng::Rgba(249, 149, 105, 255)},
    {"cards/india/bhopal_", eng::Rgba(214, 105, 153, 255)},
    {"cards/india/bangalore_", eng::Rgba(114, 105, 173, 255)},
    {"cards/india/mumbai_", eng::Rgba(65, 185, 131, 255)},
    {"cards/japan/tokyo_", eng::Rgba(220, 134, 130, 255)},
    {"cards/japan/kamakura_", eng::Rgba(13, 107, 140, 255)},
    {"cards/japan/kyoto_", eng::Rgba(125, 165, 47, 255)},
    {"cards/japan/hiroshima_", eng::Rgba(82, 177, 206, 255)},
    {"cards/japan/fuji_", eng::Rgba(163, 184, 214, 255)},
    {"cards/kenya/nairobi_", eng::Rgba(153, 153, 0, 255)},
    {"cards/kenya/masai_mara_", eng::Rgba(232, 170, 61, 255)},
    {"cards/kenya/nakuru_", eng::Rgba(0, 153, 153, 255)},
    {"cards/kenya/gede_ruines_", eng::Rgba(102, 51, 51, 255)},
    {"cards/kenya/watamu_marines_", eng::Rgba(10, 142, 192, 255)},
}};

// The point's index among the 25 cities, or -1.
int cityOf(const RoadmapPoint* point) {
    const int level = point != nullptr ? point->getLevel() : -1;
    return level >= 0 && level < kCityCount ? level : -1;
}

const CountryTheme* countryThemeOf(const RoadmapPoint* point) {
    const int city = cityOf(point);
    return city >= 0 ? &kCountryThemes[static_cast<std::size_t>(city / kCitiesPerCountry)]
                     : nullptr;
}

// The country's card pictures into the sprite-frame cache; a sheet still complete there is not
// read again.
void loadCardSheet(const CountryTheme& country) {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(country.cardSheet);
}

// The drawing order of a card within the board: waste groups above older groups (and within a
// group index 2 above 1 above 0), stock cards by index, tableau and foundation rows by row.
int baseZOrder(const Card& card) {
    const Position at = card.getPosition();
    switch (card.getLocationType()) {
        case kLocationWaste:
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
    prepareCardViewForCurrentPoint();
    prepareGameToPlay(GameType::NewDeal);
    addBackgroundLayer();
    GameBGAnimationManager::getInstance()->showAnimationForRoadmapPoint(this);
    addTouchListener();
    std::srand(static_cast<unsigned>(getTimestampInMilliseconds()));
    pickBackgroundSound();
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
    if (!backgroundSound.empty()) {
        SoundManager::playBackground(backgroundSound.c_str(), true);
    }
}

Shuffle* GameLayer::getShuffle() const {
    return shuffle;
}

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
    const int level = point != nullptr ? point->getLevel() : 0;
    return level * kCitiesPerCountry + subLevel + 1;
}

eng::Rgba GameLayer::backgroundColorForCurrentPoint() const {
    const int city = cityOf(point);
    return city >= 0 ? kCityThemes[static_cast<std::size_t>(city)].colour : kOtherPointColour;
}

void GameLayer::prepareCardViewForCurrentPoint() {
    CardView::setCornerCardsPath("");
    if (const CountryTheme* country = countryThemeOf(point)) {
        CardView::setCardsRootPath(country->cardsRootPath);
        loadCardSheet(*country);
        CardView::setCornerCardsPath(
            kCityThemes[static_cast<std::size_t>(cityOf(point))].cardBackPrefix);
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
    listener->onTouchesCancelled = listener->onTouchesEnded;
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
}

void GameLayer::pickBackgroundSound() {
    if (const CountryTheme* country = countryThemeOf(point)) {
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
    startDeal(next != nullptr ? next : getShuffle());
}

void GameLayer::startDeal(Shuffle* deal) {
    setShuffle(deal);
    scoreManager->resetScoreManager();
    discardDeal();
    gameOver = false;
    if (shuffle == nullptr) {
        return;
    }
    stage = std::make_unique<Stage>(shuffle->getParsedPattern());
    redealsSinceMove = 0;
    initCards();
}

void GameLayer::discardDeal() {
    for (CardView* view : cardViews) {
        view->removeFromParent();
    }
    cardViews.clear();
    draggedView = nullptr;
    moves = {};
    hintManager.reset();
    moveManager.reset();
    positionAdapter.reset();
    stage.reset();
}

void GameLayer::initCards() {
    // A screen over the game (the contact screen) may have emptied the sprite-frame cache since
    // the theme was applied.
    if (const CountryTheme* country = countryThemeOf(point)) {
        loadCardSheet(*country);
    }
    for (Card* card : stage->getAllCards()) {
        cardViews.push_back(CardView::create(*card));
    }
    positionAdapter =
        std::make_unique<PositionAdapter>(cardViews.front()->getBoundingBox().size, *stage);
    moveManager = std::make_unique<CardViewMoveManager>(*stage, cardViews, *positionAdapter);
    hintManager = std::make_unique<HintManager>(*moveManager);
    for (CardView* view : cardViews) {
        view->revealPending = true;
        view->setPosition(moveManager->originForCardView(*view));
        addChild(view);
    }
    updateCardZIndexes();
    SoundManager::playEffect("shuffle.mp4", true);
    std::vector<CardView*> tops;
    for (CardView* view : cardViews) {
        if (view->getCard()->getFaceState() == kFaceUp) {
            tops.push_back(view);
        }
    }
    moveManager->openWithAnimation(tops, [this] { onDealRevealed(); });
}

void GameLayer::onDealRevealed() {
    SoundManager::stopEffects();
    for (CardView* view : cardViews) {
        view->revealPending = false;
    }
}

void GameLayer::updateCardZIndexes() {
    for (Card* card : stage->getAllCards()) {
        CardView* view = moveManager->cardViewForCard(*card);
        view->setLocalZOrder(baseZOrder(*card) + kCardZBase);
        view->updateCardFaceState();
        if (card->getLocationType() == kLocationWaste && card->getFaceState() == kFaceUp) {
            if (card->getCardAbove() != nullptr) {
                view->prepareCardViewForTTP();
            } else {
                view->updateCardViewToNormalState();
            }
        }
    }
}

State* GameLayer::getState() const {
    return takeSnapshot(*stage);
}

void GameLayer::linkTopBar() {
    if (menuLayer != nullptr) {
        menuLayer->setGameLayer(this);
    }
}

eng::Node* GameLayer::topBarNode() const {
    return menuLayer;
}
