// The play layer's way into the city scenery: the one place that needs the play layer's type.
#include "common/manager/ui/GameBGAnimationManager.h"
#include "controller/Scenes/GameLayer.h"
#include "model/RoadmapPoint.h"

void GameBGAnimationManager::showAnimationForRoadmapPoint(GameLayer* layer) {
    const RoadmapPoint* point = layer != nullptr ? layer->getGamePoint() : nullptr;
    // A layer without a point keeps the manager's layer but gets no scenery.
    buildScenery(layer, point != nullptr ? point->getLevel() : -1);
}
