// The game scene as the road map builds it, run or pushed for the host.
#include "autoplay/GameScene.h"

#include "autoplay/WindowTouches.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/MenuLayer.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace autoplay {

GameLayer* openGameScene(RoadmapPoint* point, int subLevel, MenuLayer** bar) {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = RoadMapLayer::createGameScene(point, subLevel);
    if (director.getRunningScene() == nullptr && director.getSceneCount() == 0) {
        director.runWithScene(scene);
    } else {
        director.pushScene(scene);
    }
    if (bar != nullptr)
        *bar = findNode<MenuLayer>(*scene);
    return findNode<GameLayer>(*scene);
}

}  // namespace autoplay
