// The host's game: set-up as the road map does it, the autoplay, a hint and an undo through the
// top bar, and the printout.
#include "HostGame.h"

#include <cstdio>
#include <string>

#include "autoplay/BoardPlayer.h"
#include "autoplay/GameScene.h"
#include "autoplay/WindowTouches.h"
#include "common/manager/core/EconomyManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/ui/LevelManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Dialogs/UndoMoveDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/MenuLayer.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "model/BalanceUpdateType.h"
#include "model/RoadmapPoint.h"
#include "model/User.h"
#include "view/QNButton.h"

namespace {

// What a login would set when there is no network to log in to.
constexpr int kOfflineStartCoins = 200;
constexpr float kOfflineUndoCoefficient = 1.0f;
constexpr float kOfflineWinCoefficient = 2.0f;
// The plays after which the host asks for a hint and then takes a move back.
constexpr int kHintAfterPlay = 3;
constexpr int kUndoAfterPlay = 6;
constexpr int kFramesForADialog = 30;

void setOfflineEconomy() {
    EconomyManager::setStartCoinsCount(kOfflineStartCoins);
    EconomyManager::setUndoCoefficient(kOfflineUndoCoefficient);
    ShuffleManager::getInstance()->updateLevelWinCoefficient(kOfflineWinCoefficient);
}

void payForTheDeal(int pointLevel, int subLevel) {
    const int price = ShuffleManager::getInstance()->costForLevel(pointLevel * 5 + subLevel + 1);
    User* wallet = User::currentUser();
    std::printf("wallet: %d coins; the deal costs %d\n", wallet->getBalance(), price);
    if (price > 0 && wallet->getBalance() >= price) {
        wallet->updateBalance(-price, BalanceUpdateType::LevelBuy);
    }
}

void printCounters(const ScoreManager& score) {
    std::printf("    moves %d, hints %d, undos %d, score %d, coins %d\n", score.getMoveCount(),
                score.getHintCount(), score.getUndoCount(), score.getScore(),
                User::currentUser()->getBalance());
}

void tapButton(QNButton* button, eng::HeadlessLoop& loop) {
    if (button != nullptr)
        autoplay::tap(loop, autoplay::windowPointOf(*button));
}

void useTopBar(MenuLayer& bar, int playNumber, eng::HeadlessLoop& loop) {
    if (playNumber == kHintAfterPlay) {
        std::printf("  hint (top bar)\n");
        tapButton(bar.getHintButton(), loop);
        loop.runFor(1.0);
    } else if (playNumber == kUndoAfterPlay) {
        std::printf("  undo (top bar), confirmed\n");
        tapButton(bar.getUndoButton(), loop);
        loop.steps(kFramesForADialog);
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        if (auto* dialog = autoplay::findNode<UndoMoveDialog>(*scene)) {
            tapButton(autoplay::findButtonTitled(*dialog, "Ok"), loop);
            loop.runFor(0.5);
        }
    }
}

void collectLabels(eng::Node& node, std::string& out) {
    if (auto* label = dynamic_cast<eng::Label*>(&node)) {
        if (!label->getString().empty()) {
            std::string text = label->getString();
            for (char& c : text) {
                if (c == '\n')
                    c = ' ';
            }
            out += out.empty() ? text : " | " + text;
        }
    }
    for (eng::Node* child : node.getChildren())
        collectLabels(*child, out);
}

const char* outcomeName(autoplay::Outcome outcome) {
    switch (outcome) {
        case autoplay::Outcome::Won:
            return "won";
        case autoplay::Outcome::Lost:
            return "lost";
        case autoplay::Outcome::Unfinished:
            return "unfinished";
    }
    return "unfinished";
}

}  // namespace

bool playHostGame(const HostOptions& options, eng::HeadlessLoop& loop) {
    setOfflineEconomy();
    payForTheDeal(options.point, options.subLevel);
    MenuLayer* bar = nullptr;
    // Points are made for the whole run; this one goes once the scene has gone.
    RoadmapPoint* point = LevelManager::getInstance()->roadmapPointForLevel(options.point);
    GameLayer* layer = autoplay::openGameScene(point, options.subLevel, &bar);
    std::printf("game: %s, deal %d, complexity index %d\n",
                LevelManager::getInstance()->getCityNameForIndex(options.point).c_str(),
                options.subLevel + 1, layer->complexityIndex());

    const autoplay::GameResult result = autoplay::playToEnd(
        *layer, loop, options.maxPlays, [&](const autoplay::Play& play, int number) {
            std::printf("  %3d. %s\n", number, autoplay::describe(play).c_str());
            useTopBar(*bar, number, loop);
            printCounters(*layer->getScoreManager());
        });
    std::printf("game %s after %d plays, %s of play\n", outcomeName(result.outcome), result.plays,
                formatAsHourString(layer->getScoreManager()->timeElapsed()).c_str());

    eng::Scene* scene = eng::Director::instance().getRunningScene();
    auto* dialog = scene ? autoplay::findNode<CompleteGameDialog>(*scene) : nullptr;
    if (dialog != nullptr) {
        std::string texts;
        collectLabels(*dialog, texts);
        std::printf("result: %s\n", texts.c_str());
        std::printf("wallet: %d coins\n", User::currentUser()->getBalance());
    }
    eng::Director::instance().reset();
    point->release();
    return dialog != nullptr;
}
