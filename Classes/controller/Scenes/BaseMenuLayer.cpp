// The menu screens' background and their dotted rows.
#include "controller/Scenes/BaseMenuLayer.h"

#include "controller/Dialogs/DialogElements.h"
#include "controller/Scenes/MenuScreenElements.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "view/ScreenElements.h"

namespace {

const float kFirstDotRowDepth = 120;  // below the window's top edge

}  // namespace

BaseMenuLayer::BaseMenuLayer() {
    addChild(eng::ColorLayer::create(eng::Rgba(screens::kSkyColour, 255)), 0);
    // Left at the origin, so only the pattern's upper-right quarter shows.
    addChild(elements::makeSprite(screens::kSquaresPicture, 1, eng::Vec2(0, 0)), 0);
}

BaseMenuLayer::~BaseMenuLayer() = default;

bool BaseMenuLayer::init() {
    return eng::Layer::init();
}

void BaseMenuLayer::addTopDotLines() {
    const float height = eng::Director::instance().getWinSize().height;
    screens::addDotRows(this, height - kFirstDotRowDepth);
}
