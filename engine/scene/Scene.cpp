// Scenes.
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

// Builds a window-sized node with a central anchor that placement ignores, reading the window size
// once, at init.
Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
    return Node::init();
}

}  // namespace eng
