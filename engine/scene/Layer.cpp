// Layers and colour layers.
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace eng {

// Sets up nodes that cover the window by default and gives their touch handlers empty bodies. The
// shorter ColorLayer factories fill in defaults and pass them to the longest one, which runs
// initWithColor() on top of Layer::init().
Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Read once here, so the layer does not follow a later change of the window size.
    setContentSize(Director::instance().getWinSize());
    return Node::init();
}

bool Layer::onTouchBegan(Touch*, Event*) {
    return false;
}
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

ColorLayer* ColorLayer::create() {
    return create(Rgba(0, 0, 0, 0));
}

ColorLayer* ColorLayer::create(const Rgba& colour) {
    Size win = Director::instance().getWinSize();
    return create(colour, win.width, win.height);
}

ColorLayer* ColorLayer::create(const Rgba& colour, float width, float height) {
    return createAutoreleasedWith<ColorLayer>(
        [&](ColorLayer& layer) { return layer.initWithColor(colour, width, height); });
}

bool ColorLayer::initWithColor(const Rgba& colour, float width, float height) {
    if (!Layer::init())
        return false;
    setColor(colour.rgb());
    // The alpha becomes the node's opacity, so a cascading parent scales it.
    setOpacity(colour.a);
    // Has to follow Layer::init(), which sets the window's size.
    setContentSize(Size(width, height));
    return true;
}

}  // namespace eng
