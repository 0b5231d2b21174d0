// The game scene's two layers, placed as the road map places them.
#include "autoplay/GameScene.h"

#include "common/manager/ui/ScoreManager.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/MenuLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace autoplay {

GameLayer* openGameScene(RoadmapPoint* point, int subLevel, MenuLayer** bar) {
    eng::Director& director = eng::Director::instance();
    const eng::Size window = director.getWinSize();
    eng::Scene* scene = eng::Scene::create();
    ScoreManager* score = ScoreManager::create();
    MenuLayer* topBar = MenuLayer::create(score);
    topBar->setPosition(0, window.height - 40);
    topBar->setContentSize(eng::Size(window.width, 40));
    topBar->initializeComponents();
    scene->addChild(topBar, 2);
    auto* layer = new GameLayer(topBar, score, point, subLevel);
    layer->setPosition(layer->getPositionX(), -50);
    scene->addChild(layer, 1);
    layer->release();  // the scene owns it
    if (director.getRunningScene() == nullptr && director.getSceneCount() == 0) {
        director.runWithScene(scene);
    } else {
        director.pushScene(scene);
    }
    if (bar != nullptr)
        *bar = topBar;
    return layer;
}

}  // namespace autoplay
