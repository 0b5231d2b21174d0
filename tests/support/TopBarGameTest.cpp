// The game scene with its top bar.
#include "support/TopBarGameTest.h"

#include "common/manager/ui/LevelManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/MenuLayer.h"
#include "model/RoadmapPoint.h"

namespace testing_support {
namespace {
constexpr double kSecondsForTheDeal = 5;
}

void TopBarGameTest::TearDown() {
    GameSceneTest::TearDown();
    // The game keeps its points for the whole run; freed once no layer is left.
    if (point_ != nullptr)
        point_->release();
}

GameLayer* TopBarGameTest::startGameWithTopBar(int point, int subLevel) {
    gameScene = eng::Scene::create();
    score = ScoreManager::create();  // held by the bar and the play layer
    bar = MenuLayer::create(score);
    const eng::Size window = eng::Director::instance().getWinSize();
    bar->setPosition(0, window.height - 40);
    bar->setContentSize(eng::Size(window.width, 40));
    bar->initializeComponents();
    gameScene->addChild(bar, 2);

    point_ = LevelManager::getInstance()->roadmapPointForLevel(point);
    layer = new GameLayer(bar, score, point_, subLevel);
    layer->setPosition(layer->getPositionX(), -50);
    gameScene->addChild(layer, 1);
    layer->release();
    eng::Director::instance().pushScene(gameScene);
    loop.runFor(kSecondsForTheDeal);
    return layer;
}

}  // namespace testing_support
