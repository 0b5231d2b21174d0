// The play-scene fixture: deal patterns, the road map's game start, and touches on the board.
#include "support/GameSceneTest.h"

#include <algorithm>

#include "autoplay/BoardPlayer.h"
#include "autoplay/Progress.h"
#include "common/manager/core/EconomyManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/ui/LevelManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/base/MainThread.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "model/Card.h"
#include "model/RoadmapPoint.h"
#include "model/Stage.h"
#include "model/ThreeTuplePile.h"
#include "view/CardView.h"
#include "view/QNButton.h"

namespace testing_support {
namespace {

// The position of a character here is the card's numeric value, and in the next string its suit,
// since codeOf indexes both with the card's own numbers. Reordering either would rename the cards.
const char kValues[] = "A23456789TJQK";
const char kSuits[] = "CDSH";
constexpr int kColumns = 7;
// The columns take 1 + 2 + ... + 7 = 28 cards, which leaves 24 of the 52.
constexpr int kStockSize = 24;
constexpr int kHighestComplexity = 7;  // the estimated level never goes higher
constexpr int kFramesForTheDeal = 600;

// The order matters: dealPattern fills unnamed places from the front of this list, clubs first
// from ace to king, then diamonds, spades and hearts.
std::vector<std::string> fullDeck() {
    std::vector<std::string> deck;
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 0; value < 13; ++value)
            deck.push_back(std::string{kValues[value], kSuits[suit]});
    }
    return deck;
}

}  // namespace

// All 52 cards are named, so nothing is filled in. Each three stock cards are listed in reverse,
// as the last one drawn lies on top: 3C, 2C, AC offers the ace first.
const std::string kFinishDeal =
    dealPattern({{{"QC"},
                  {"QD", "JD"},
                  {"QS", "JC", "TC"},
                  {"KC", "9C", "8C", "7C"},
                  {"KD", "TD", "9D", "8D", "7D"},
                  {"KS", "JS", "TS", "9S", "8S", "7S"},
                  {"KH", "QH", "JH", "TH", "9H", "8H", "7H"}}},
                {"3C", "2C", "AC", "6C", "5C", "4C", "3D", "2D", "AD", "6D", "5D", "4D",
                 "3S", "2S", "AS", "6S", "5S", "4S", "3H", "2H", "AH", "6H", "5H", "4H"});

// Names only the top card of each column. The 8S fits on the 9H, and the 9H on either black ten,
// so there is a choice of moves between columns.
const std::string kTouchDeal =
    dealPattern({{{"AH"}, {"8S"}, {"9H"}, {"TS"}, {"TC"}, {"KD"}, {"5D"}}});
// The seven top cards are all black, so none of them can be laid on another, and there is no ace
// among them.
const std::string kDeadDeal =
    dealPattern({{{"KS"}, {"KC"}, {"QS"}, {"QC"}, {"JS"}, {"JC"}, {"TS"}}});

std::string codeOf(const CardView& view) {
    const Card& card = *view.getCard();
    // A card without a suit or value has no place in the strings above, so it must be caught
    // before they are indexed.
    if (card.getSuit() == kSuitNone || card.getValue() == kValueNone)
        return "--";
    return std::string{kValues[card.getValue()], kSuits[card.getSuit()]};
}

// Works out a whole deal from the cards a test cares about. Column c may name at most c + 1 cards,
// and no card may be named twice. For kTouchDeal, column 0 is AH alone, column 1 gets AC under its
// 8S and column 2 gets 2C and 3C under its 9H; the pattern then begins AHAC2C4C7CQC4D.
std::string dealPattern(const std::array<std::vector<std::string>, 7>& columns,
                        const std::vector<std::string>& stock) {
    std::vector<std::string> unnamed = fullDeck();
    auto take = [&unnamed](const std::string& code) {
        unnamed.erase(std::remove(unnamed.begin(), unnamed.end(), code), unnamed.end());
    };
    for (const std::vector<std::string>& column : columns)
        std::for_each(column.begin(), column.end(), take);
    // The stock's named cards are taken out before any place is filled, or a column could be given
    // a card that the stock also holds.
    std::for_each(stock.begin(), stock.end(), take);

    std::size_t next = 0;
    // Column c bottom first: the unnamed cards under its named top cards.
    std::array<std::vector<std::string>, kColumns> laid;
    for (int c = 0; c < kColumns; ++c) {
        const std::vector<std::string>& named = columns[static_cast<std::size_t>(c)];
        for (std::size_t row = named.size(); row < static_cast<std::size_t>(c + 1); ++row)
            laid[static_cast<std::size_t>(c)].push_back(unnamed.at(next++));
        laid[static_cast<std::size_t>(c)].insert(laid[static_cast<std::size_t>(c)].end(),
                                                 named.begin(), named.end());
    }
    std::string pattern;
    // Written row by row across the columns, the way cards are dealt by hand: row 0 has seven
    // cards, row 1 starts at column 1, and row 6 is one card.
    for (int row = 0; row < kColumns; ++row) {
        for (int c = row; c < kColumns; ++c)
            pattern += laid[static_cast<std::size_t>(c)].at(static_cast<std::size_t>(row));
    }
    std::vector<std::string> drawn = stock;
    // Filling goes on from where the columns stopped, so no unnamed card is used twice.
    while (drawn.size() < kStockSize)
        drawn.push_back(unnamed.at(next++));
    for (const std::string& code : drawn)
        pattern += code;
    return pattern;
}

void GameSceneTest::SetUp() {
    GameDataTest::SetUp();
    eng::Director& director = eng::Director::instance();
    director.setFrameSize(eng::Size(1920, 1280));
    director.setDesignResolutionSize(960, 640, eng::ResolutionPolicy::FixedWidth);
    // This scene stands in for the map and stays underneath when openGame pushes the play scene.
    mapScene = runScene();
}

void GameSceneTest::TearDown() {
    eng::Director::instance().reset();
    // The game keeps its points for the whole run; a test frees them once no layer is left.
    for (RoadmapPoint* point : points_)
        point->release();
    eng::SpriteFrameCache::destroyInstance();
    eng::TextureCache::destroyInstance();
    eng::AudioEngine::destroyInstance();
    eng::MainThread::drain();
    // The path is a static setting of the class, so one set by a test would otherwise carry over
    // to the next.
    CardView::setCornerCardsPath("");
    GameDataTest::TearDown();
}

void GameSceneTest::useOnlyDeal(const std::string& pattern, int id) {
    eng::VariantList groups;
    // The same deal is put under each complexity from 1 to 7, so the game gets it whichever of
    // these it asks for.
    for (int complexity = 1; complexity <= kHighestComplexity; ++complexity) {
        const eng::VariantMap deal{{"id", id}, {"pattern", pattern}};
        groups.push_back(
            eng::VariantMap{{"complexity", complexity}, {"patterns", eng::VariantList{deal}}});
    }
    bool replaced = false;
    ShuffleManager::getInstance()->updateWithShuffles(groups,
                                                      [&replaced](bool ok) { replaced = ok; });
    // The flag is a local that the completion writes by reference, so the completion has to run
    // before the call above returns.
    ASSERT_TRUE(replaced);
}

void GameSceneTest::setEconomy(int startCoins, float undoCoefficient, int winCoefficient) {
    EconomyManager::setStartCoinsCount(startCoins);
    EconomyManager::setUndoCoefficient(undoCoefficient);
    ShuffleManager::getInstance()->updateLevelWinCoefficient(static_cast<float>(winCoefficient));
}

void GameSceneTest::reachSubLevel(int point, int subLevel) {
    autoplay::recordProgressUpTo(point, subLevel);
}

// Builds and pushes the play scene without running a frame, so the cards are not yet dealt on
// return; startGame adds that wait.
GameLayer* GameSceneTest::openGame(int point, int subLevel) {
    gameScene = eng::Scene::create();
    // No top bar retains it: the play layer keeps it alive on its own.
    score = ScoreManager::create();
    RoadmapPoint* record = LevelManager::getInstance()->roadmapPointForLevel(point);
    // Kept for TearDown, which releases it once the layer that uses it is gone.
    if (record != nullptr)
        points_.push_back(record);
    layer = new GameLayer(nullptr, score, record, subLevel);
    layer->setPosition(layer->getPositionX(), -50);
    gameScene->addChild(layer, 1);
    // Gives up the reference from `new`. The scene holds the layer from here on, so `layer` is
    // valid only as long as the scene is.
    layer->release();
    eng::Director::instance().pushScene(gameScene);
    return layer;
}

GameLayer* GameSceneTest::startGame(int point, int subLevel) {
    openGame(point, subLevel);
    // Waits for the deal but for no more than 600 frames, so a deal that never ends cannot hang
    // the test. The layer is returned either way.
    loop.runUntil([this] { return autoplay::isDealt(*layer); }, kFramesForTheDeal);
    return layer;
}

CardView* GameSceneTest::viewOf(const std::string& code) const {
    for (CardView* view : layer->getCardViews()) {
        // Dummy cards stand for places such as the stock and not for real cards, so they are
        // passed over. A code that is not on the board gives null.
        if (!view->getCard()->isDummy() && codeOf(*view) == code)
            return view;
    }
    return nullptr;
}

CardView* GameSceneTest::wasteTop() const {
    const std::vector<Card*> waste = layer->getStage()->getThreeTuplePile()->getCards();
    for (CardView* view : layer->getCardViews()) {
        // The last card of the pile is its top. The check for an empty pile must come first, as
        // back() is undefined on an empty vector.
        if (!waste.empty() && view->getCard() == waste.back())
            return view;
    }
    return nullptr;
}

// The stock is touched through the dummy card at its location, which is why this looks for the
// kind of card that viewOf skips.
CardView* GameSceneTest::stockView() const {
    for (CardView* view : layer->getCardViews()) {
        const Card& card = *view->getCard();
        if (card.isDummy() && card.getLocationType() == kLocationStock)
            return view;
    }
    return nullptr;
}

void GameSceneTest::settle() {
    // Lets the loop run on after a touch, so that the next lookup or touch meets the board as it
    // is 0.55 s later.
    loop.runFor(0.55);
}

void GameSceneTest::tapOn(const eng::Node& node) {
    autoplay::tap(loop, autoplay::windowPointOf(node));
    settle();
}

void GameSceneTest::doubleTap(const CardView& view) {
    // The point is taken once, as the first tap may already move the card. There is no settling
    // between the taps, which keeps them close enough to count as a pair.
    const eng::Vec2 at = autoplay::windowPointOf(view);
    autoplay::tap(loop, at);
    autoplay::tap(loop, at);
    settle();
}

void GameSceneTest::dragTo(const CardView& view, const eng::Vec2& to) {
    dragBetween(autoplay::windowPointOf(view), to);
}

void GameSceneTest::dragBetween(const eng::Vec2& from, const eng::Vec2& to) {
    autoplay::drag(loop, from, to);
    settle();
}

eng::Vec2 GameSceneTest::grabPoint(const CardView& view) {
    return autoplay::grabPointOf(view);
}

// Plays kFinishDeal only, as the order of the cards is fixed. Eight draws of three use up the 24
// stock cards, taking each suit from ace to six.
void GameSceneTest::playFinishDealUntilLastMove() {
    for (int draw = 0; draw < 8; ++draw) {
        tapOn(*stockView());
        for (int i = 0; i < 3; ++i)
            doubleTap(*wasteTop());
    }
    // Each code is the top of its column when its turn comes, and the next of its suit. These 20
    // moves leave eight cards: QC, QS, the four kings, and JD still covering QD.
    for (const char* code : {"7C", "8C", "9C", "7D", "8D", "9D", "TD", "7S", "8S", "9S",
                             "TS", "JS", "7H", "8H", "9H", "TH", "JH", "QH", "TC", "JC"})
        doubleTap(*viewOf(code));
}

// Moves the JD, which uncovers the last covered card. Unlike doubleTap it does not settle, so the
// caller steps the loop and can watch the ending from its first frame.
void GameSceneTest::finishByLastMove() {
    const eng::Vec2 at = autoplay::windowPointOf(*viewOf("JD"));
    autoplay::tap(loop, at);
    autoplay::tap(loop, at);
}

// Walks the whole tree of the running scene, which must exist, with a list of nodes still to
// visit. The text must match in full, and a hidden label counts as well.
bool GameSceneTest::showsText(const std::string& text) const {
    std::vector<eng::Node*> pending{eng::Director::instance().getRunningScene()};
    while (!pending.empty()) {
        eng::Node* node = pending.back();
        pending.pop_back();
        if (auto* label = dynamic_cast<eng::Label*>(node);
            label != nullptr && label->getString() == text)
            return true;
        pending.insert(pending.end(), node->getChildren().begin(), node->getChildren().end());
    }
    return false;
}

bool GameSceneTest::tapButton(const std::string& title) {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    // With no running scene or no such button nothing is touched and no time passes, so a false
    // result leaves the game as it was.
    QNButton* button = running != nullptr ? autoplay::findButtonTitled(*running, title) : nullptr;
    if (button == nullptr)
        return false;
    tapOn(*button);
    return true;
}

bool GameSceneTest::tapUntitledButton(eng::Node& dialog) {
    for (eng::Node* child : dialog.getChildren()) {
        auto* button = dynamic_cast<QNButton*>(child);
        // Only direct children are looked at, and the first button without a title is the one
        // tapped.
        if (button != nullptr && button->getTTFTitle() == nullptr) {
            tapOn(*button);
            return true;
        }
    }
    return false;
}

// A snapshot for comparing the board before and after an action: a card that moved, turned over or
// changed its place among the views makes the two lists differ.
std::vector<std::string> GameSceneTest::boardOf() const {
    std::vector<std::string> board;
    for (const CardView* view : layer->getCardViews()) {
        const Card& card = *view->getCard();
        board.push_back(codeOf(*view) + " " + std::to_string(card.getLocationType()) + " " +
                        std::to_string(card.getPosition().x) + "," +
                        std::to_string(card.getPosition().y) + " " +
                        std::to_string(card.getFaceState()));
    }
    return board;
}

std::vector<std::string> GameSceneTest::cardsIn(int location) const {
    std::vector<std::string> codes;
    for (const CardView* view : layer->getCardViews()) {
        const Card& card = *view->getCard();
        // The codes come in the order of the layer's views, which need not be their order in the
        // pile.
        if (!card.isDummy() && card.getLocationType() == location)
            codes.push_back(codeOf(*view));
    }
    return codes;
}

std::vector<std::string> GameSceneTest::soundsStarted() {
    std::vector<std::string> paths;
    for (const eng::AudioEngine::Start& start : eng::AudioEngine::instance().history())
        paths.push_back(start.path);
    return paths;
}

int GameSceneTest::timesStarted(const std::string& sound) {
    const std::vector<std::string> paths = soundsStarted();
    // Counts exact matches of the whole path, repeats included.
    return static_cast<int>(std::count(paths.begin(), paths.end(), sound));
}

}  // namespace testing_support
