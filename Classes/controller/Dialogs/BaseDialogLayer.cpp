// Construction, showing and hiding of the modal dialog base.
#include "controller/Dialogs/BaseDialogLayer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/actions/Instant.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "view/ScreenElements.h"

namespace {

const eng::Rgb kDimColour(16, 16, 16);
const float kDimOverhang = 30;  // the dim layer reaches beyond the window's top edge

// Shown and not yet hidden or destroyed, in the order they were shown. Main thread only.
std::vector<BaseDialogLayer*>& openDialogs() {
    static std::vector<BaseDialogLayer*> open;
    return open;
}

void forgetOpenDialog(const BaseDialogLayer* dialog) {
    std::vector<BaseDialogLayer*>& open = openDialogs();
    open.erase(std::remove(open.begin(), open.end(), dialog), open.end());
}

// Pauses every listener under the dialog's parent but the dialog's own.
void makeModal(BaseDialogLayer& dialog) {
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    dispatcher.pauseEventListenersForTarget(dialog.getParent(), true);
    dispatcher.resumeEventListenersForTarget(&dialog, true);
}

const eng::Node* sceneOf(const eng::Node* node) {
    while (node != nullptr && node->getParent() != nullptr)
        node = node->getParent();
    return node;
}

}  // namespace

BaseDialogLayer::BaseDialogLayer(std::string background, int dimOpacity) {
    runAction(eng::Hide::create());
    const eng::Size window = eng::Director::instance().getWinSize();
    setContentSize(window);
    setSwallowsTouches(true);

    if (background.empty())
        background = kDefaultBackground;
    if (background != kTransparentBackground) {
        // A picture that cannot be had (the cache logs it) leaves the dialog without one.
        if (eng::Sprite* picture = eng::Sprite::create(background)) {
            picture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            picture->setScale(elements::kRetinaScale);
            picture->setPosition(0, 0);
            addChild(picture);
        }
    }

    setPosition(window.width / 2, window.height / 2);
    setLocalZOrder(kDialogZOrder);

    const int alpha = dimOpacity == kDefaultDimOpacity ? kDefaultDimAlpha : dimOpacity;
    eng::ColorLayer* dim =
        eng::ColorLayer::create(eng::Rgba(kDimColour, static_cast<std::uint8_t>(alpha & 0xFF)));
    dim->setPosition(-window.width / 2, -window.height / 2);
    dim->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    dim->setContentSize(eng::Size(window.width, window.height + kDimOverhang));
    addChild(dim, kDimLayerZOrder);
}

BaseDialogLayer::~BaseDialogLayer() {
    forgetOpenDialog(this);
}

bool BaseDialogLayer::init() {
    return Layer::init();
}

void BaseDialogLayer::showDialog() {
    eng::Node* parent = getParent();
    if (parent == nullptr) {
        eng::log("BaseDialogLayer::showDialog - the dialog has no parent");
        return;
    }
    runAction(eng::Show::create());
    forgetOpenDialog(this);
    openDialogs().push_back(this);
    makeModal(*this);
}

void BaseDialogLayer::hideDialog() {
    eng::Node* parent = getParent();
    if (parent == nullptr) {
        eng::log("BaseDialogLayer::hideDialog - the dialog has no parent");
        return;
    }
    forgetOpenDialog(this);
    eng::Director::instance().getEventDispatcher().resumeEventListenersForTarget(parent, true);
    keepScreensUnderOpenDialogsStill();
    removeFromParentAndCleanup(true);
}

std::vector<BaseDialogLayer*> BaseDialogLayer::openDialogsOver(const eng::Node* screen) {
    const eng::Node* scene = sceneOf(screen);
    std::vector<BaseDialogLayer*> over;
    for (BaseDialogLayer* dialog : openDialogs()) {
        if (dialog->getParent() != nullptr && sceneOf(dialog) == scene)
            over.push_back(dialog);
    }
    return over;
}

void BaseDialogLayer::keepScreensUnderOpenDialogsStill() {
    for (BaseDialogLayer* dialog : openDialogs()) {
        // One that left its parent without hiding (the result dialog) holds nothing still.
        if (dialog->getParent() != nullptr)
            makeModal(*dialog);
    }
}
