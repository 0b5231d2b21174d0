// The play layer's way into the city scenery: the one place that needs the play layer's type.
// It compiles to nothing until the play layer's header exists; the play layer is the only
// caller, so nothing is left unlinked before then.
#if __has_include("controller/Scenes/GameLayer.h")

#include "common/manager/ui/GameBGAnimationManager.h"
#include "controller/Scenes/GameLayer.h"
#include "model/RoadmapPoint.h"

void GameBGAnimationManager::showAnimationForRoadmapPoint(GameLayer* layer) {
    const RoadmapPoint* point = layer != nullptr ? layer->getGamePoint() : nullptr;
    // A layer without a point keeps the manager's layer but gets no scenery.
    buildScenery(layer, point != nullptr ? point->getLevel() : -1);
}

#endif
