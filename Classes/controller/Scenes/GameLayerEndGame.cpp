// The play layer's answers to the top bar (undo, hint, menu) and to a deal without moves, the
// automatic finish, and the end of a game as won or lost.
#include "controller/Scenes/GameLayer.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "common/manager/core/EconomyManager.h"
#include "common/manager/core/GiftManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/core/SoundManager.h"
#include "common/manager/core/StatisticsManager.h"
#include "common/manager/ui/CardViewMoveManager.h"
#include "common/manager/ui/HintManager.h"
#include "common/manager/ui/LevelManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Dialogs/GameMenuDialog.h"
#include "controller/Dialogs/NoMovesDialog.h"
#include "controller/Dialogs/UndoMoveDialog.h"
#include "controller/Scenes/MainMenuLayer.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "model/Card.h"
#include "model/DealRules.h"
#include "model/Foundation.h"
#include "model/GameStatistic.h"
#include "model/Move.h"
#include "model/RoadmapPoint.h"
#include "model/Shuffle.h"
#include "model/Stage.h"
#include "model/User.h"
#include "model/World.h"
#include "vexa/appsflyer/AppsFlyerManager.h"
#include "view/CardView.h"

namespace {

const char* const kEarnedNewSouvenirKey = "earned_new_souvenir";
const char* const kEndGameAfterDialogKey = "GameLayer::endGameAfterDialog";
constexpr int kLastSubLevel = world::kDealsPerCity - 1;
// A finished pile is drawn by value on this base, ace lowest and king on top.
constexpr int kFinishZOrder = 10;

// "<country><city><deal>", each counted from 1: point 7, sub-level 2 gives "233".
std::string levelCompleteEventId(int level, int subLevelIndex) {
    return int_to_string(world::countryOf(level) + 1) +
           int_to_string(world::placeInCountry(level) + 1) +
           int_to_string(subLevelIndex % world::kDealsPerCity + 1);
}

// The coins a won deal of this price pays.
int coinsForWinning(int price) {
    return price * ShuffleManager::getInstance()->getLevelWinCoefficient();
}

template <class Dialog, class Callback>
void presentWithCallback(Dialog* dialog, Callback callback) {
    if (dialog != nullptr) {
        dialog->setCallback(std::move(callback));
    }
    dialogs::presentOnRunningScene(dialog);
}

}  // namespace

RoadmapSubLevel* GameLayer::currentSubLevel() const {
    eng::RefVector<RoadmapSubLevel>* subLevels = point != nullptr ? point->getSubLevels() : nullptr;
    if (subLevels == nullptr || subLevel < 0 ||
        static_cast<std::size_t>(subLevel) >= subLevels->size()) {
        return nullptr;
    }
    return subLevels->at(static_cast<std::size_t>(subLevel));
}

int GameLayer::currentPrice() const {
    const RoadmapSubLevel* current = currentSubLevel();
    return current != nullptr ? current->price : 0;
}

void GameLayer::undo() {
    if (moves.empty() || gameOver) {
        return;
    }
    UndoMoveDialog* dialog = UndoMoveDialog::create();
    presentWithCallback(dialog,
                        [this, dialog](bool confirmed) { onUndoConfirmed(dialog, confirmed); });
}

void GameLayer::onUndoConfirmed(UndoMoveDialog* dialog, bool confirmed) {
    if (confirmed && !moves.empty()) {
        User::currentUser()->updateBalance(-EconomyManager::getUndoCoinsCount(),
                                           BalanceUpdateType::UndoBuy);
        std::unique_ptr<Move> last = std::move(moves.top());
        moves.pop();
        last->undo();
        scoreManager->incrementUndos();
        scoreManager->incrementMoves();
        moveManager->moveCards();
        updateCardZIndexes();
        redealsSinceMove = 0;
        // A card another finger still holds may have gone back where it cannot move from (the
        // stock, under a card): it returns with the rest and the finger holds nothing.
        draggedView = nullptr;
    }
    dialog->hideDialog();
}

void GameLayer::showHint() {
    if (gameOver) {
        return;
    }
    scoreManager->incrementHints();
    if (hintManager != nullptr) {
        hintManager->hintForCards(cardViews, false);
    }
}

void GameLayer::openMenu() {
    if (gameOver) {
        return;
    }
    presentWithCallback(GameMenuDialog::create(currentPrice()),
                        [this](GameMenuDialogCallBackType choice) { onGameMenuChoice(choice); });
}

void GameLayer::onGameMenuChoice(GameMenuDialogCallBackType choice) {
    switch (choice) {
        case GameMenuDialogCallBackType::NEW_GAME:
            startPaidDeal(GameType::NewDeal);
            break;
        case GameMenuDialogCallBackType::REPLAY:
            startPaidDeal(GameType::Replay);
            break;
        case GameMenuDialogCallBackType::MAIN_MENU:
            openMainMenu();
            break;
        case GameMenuDialogCallBackType::MAP:
            endGameAfterDialog();
            break;
        default:
            break;
    }
}

void GameLayer::showNoMovesDialog() {
    presentWithCallback(NoMovesDialog::create(currentPrice()),
                        [this](NoMovesDialogCallBackType choice) { onNoMovesChoice(choice); });
}

void GameLayer::onNoMovesChoice(NoMovesDialogCallBackType choice) {
    switch (choice) {
        case NoMovesDialogCallBackType::NEW_GAME:
            startPaidDeal(GameType::NewDeal);
            break;
        case NoMovesDialogCallBackType::REPLAY:
            startPaidDeal(GameType::Replay);
            break;
        case NoMovesDialogCallBackType::MAP:
            endGameAfterDialog();
            break;
        case NoMovesDialogCallBackType::CLOSE:
            redealsSinceMove = 0;
            break;
    }
}

void GameLayer::startPaidDeal(GameType type) {
    const int price = currentPrice();
    if (User::currentUser()->getBalance() < price) {
        return;
    }
    Shuffle* next = type == GameType::NewDeal ? fetchPlayableShuffle() : getShuffle();
    if (next == nullptr) {
        return;  // nothing to deal, so nothing to pay for
    }
    sendGameStatistics(false);
    User::currentUser()->updateBalance(-price, BalanceUpdateType::LevelBuy);
    startDeal(next);
}

void GameLayer::endGameAfterDialog() {
    // Closing a dialog resumes every listener of the scene, so the result dialog has to come
    // after it to keep the board and the top bar still.
    scheduleOnce([this](float) { endGame(false); }, 0, kEndGameAfterDialogKey);
}

void GameLayer::openMainMenu() {
    eng::Scene* menu = eng::Scene::create();
    menu->addChild(MainMenuLayer::create());
    SoundManager::stopBackground();
    eng::Director::instance().pushScene(menu);
}

bool GameLayer::checkIsGameOver() const {
    return stage != nullptr && isDealWon(*stage);
}

void GameLayer::updateScoreAndAutoMoveCards() {
    std::vector<CardView*> flying;
    for (CardView* view : cardViews) {
        const Card& card = *view->getCard();
        const CardLocation pile = card.getLocationType();
        if ((pile == kLocationTableau || pile == kLocationWaste) && !card.isDummy()) {
            flying.push_back(view);
        }
    }

    Foundation& foundation = *stage->getFoundation();
    const std::array<int, 4> pileOfSuit = finishPileOfSuit(*stage);
    for (CardView* view : flying) {
        Card& card = *view->getCard();
        foundation.addCard(card);
        card.setPosition({pileOfSuit[static_cast<std::size_t>(card.getSuit())], -1});
    }
    // The deal is over and keeps this drawing order: every pile by value, so a king lies above a
    // queen that went up before the finish, and above a card still raised by its last move.
    for (CardView* view : cardViews) {
        const Card& card = *view->getCard();
        if (card.getLocationType() == kLocationFoundation && !card.isDummy()) {
            view->setLocalZOrder(kFinishZOrder + card.getValue());
        }
    }
    moveManager->moveCardsToPositions(flying, {});
    endGame(true);
}

void GameLayer::endGame(bool won) {
    gameOver = true;
    SoundManager::stopEffects();
    SoundManager::stopBackground();
    SoundManager::playEffect(won ? "win/win_sound_2.mp4" : "lose/lose_sound_3.mp4", false);
    int stars = 0;
    const int coins = won ? recordWin(stars) : 0;
    RoadMapLayer::prefetchArrivalArt();  // the way back may bring the ship out
    scoreManager->endGame(coins);
    const std::string movesText = int_to_string(scoreManager->getMoveCount());
    const std::string coinsText = int_to_string(coins);
    const std::string timeText = formatAsHourString(scoreManager->timeElapsed());
    User::currentUser()->updateBalance(coins, BalanceUpdateType::LevelComplete);
    sendGameStatistics(won);
    dialogs::presentOnRunningScene(
        CompleteGameDialog::create(movesText, coinsText, timeText, stars, won));
    if (eng::Node* topBar = topBarNode()) {
        eng::Director::instance().getEventDispatcher().pauseEventListenersForTarget(topBar, true);
    }
}

int GameLayer::recordWin(int& stars) {
    RoadmapSubLevel* won = currentSubLevel();
    if (won == nullptr) {
        return 0;
    }
    const int level = point->getLevel();
    // Tested before this win can complete the city: the win that completes it earns no
    // souvenir, a later win in the completed city does.
    if (point->getType() == PointType::Completed &&
        !GiftManager::getInstance()->isGiftEarned(level)) {
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        store.setBool(kEarnedNewSouvenirKey, true);
        store.flush();
    }
    if (won->type == SubLevelType::Open) {
        AppsFlyerManager::sendLevelCompleteStatistics(levelCompleteEventId(level, won->index));
    }
    won->type = SubLevelType::Completed;
    won->stars = 1 + (scoreManager->getUndoCount() == 0 ? 1 : 0) +
                 (scoreManager->getHintCount() == 0 ? 1 : 0);
    stars = won->stars;
    LevelManager* progress = LevelManager::getInstance();
    progress->updateSubLevel(won, level);
    if (subLevel == kLastSubLevel && point->getType() == PointType::Open) {
        progress->setLevelComplete(level);
        point->setType(PointType::Completed);
        progress->updateRoadmapPointType(point);
    }
    return coinsForWinning(won->price);
}

void GameLayer::sendGameStatistics(bool won) {
    if (shuffle == nullptr) {
        return;  // no deal was dealt, so none was played
    }
    const int coins = won ? coinsForWinning(currentPrice()) : 0;
    StatisticsManager::getInstance()->addStatistic(GameStatistic::create(
        0, shuffle->getId(), complexityIndex(), won ? "win" : "lose", scoreManager->getStartTime(),
        scoreManager->getEndTime(), scoreManager->getMoveCount(), scoreManager->getHintCount(),
        scoreManager->getUndoCount(), coins));
}
