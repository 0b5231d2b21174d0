// The road map's way into a game (sub-level choice, payment, loading, the game scene), its
// top-bar buttons and the first-run overlay.
#include <cstddef>

#include "common/manager/core/SoundManager.h"
#include "common/manager/ui/GameBGAnimationManager.h"
#include "common/manager/ui/LevelManager.h"
#include "common/manager/ui/RoadMapManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "controller/Dialogs/BuyLevelDialog.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Dialogs/EarnCoinsDialog.h"
#include "controller/Dialogs/InAppDialog.h"
#include "controller/Dialogs/LevelsDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/IntroLayer.h"
#include "controller/Scenes/LoadingLayer.h"
#include "controller/Scenes/MainMenuLayer.h"
#include "controller/Scenes/MenuLayer.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "model/RoadmapPoint.h"
#include "model/User.h"
#include "model/World.h"

namespace {

// The purchase dialog sits one step above the sub-level dialog because both are on the layer for a
// moment: the first is added before the second is hidden.
const int kLevelsDialogZ = 99;
const int kBuyLevelDialogZ = 100;
const int kIntroZ = 1000;
const float kTopBarHeight = 40;
const float kPlayLayerDrop = 50;
const int kTopBarZ = 2;
const int kPlayLayerZ = 1;
const int kOpenedStars = 2;

}  // namespace

void RoadMapLayer::showSublevelDialog(RoadmapPoint* point) {
    LevelsDialog* dialog = LevelsDialog::create(point);
    // A null `chosen` means the dialog closed without a choice. hideDialog() comes last on every
    // path, since the callback belongs to the dialog being hidden and still needs its captures
    // until then.
    dialog->setCallback([this, dialog](RoadmapPoint* chosen, int index) {
        if (chosen != nullptr)
            onSubLevelChosen(chosen, index);
        dialog->hideDialog();
    });
    addChild(dialog, kLevelsDialogZ);
    dialog->showDialog();
}

void RoadMapLayer::onSubLevelChosen(RoadmapPoint* point, int index) {
    const int price = point->getSubLevels()->at(static_cast<std::size_t>(index))->price;
    // A balance equal to the price is enough: with a price of 200, 200 coins go on to the purchase
    // and 199 return here, after which the caller still hides the sub-level dialog.
    if (User::currentUser()->getBalance() < price)
        return;
    BuyLevelDialog* dialog = BuyLevelDialog::create(point, index);
    dialog->setCallback([this, dialog, point, index, price](bool play) {
        if (play) {
            // updateBalance() is given a change, not a new total, so a price of 200 is passed as
            // -200. The price was captured when the sub-level was chosen, so the amount charged is
            // the one compared with the balance.
            User::currentUser()->updateBalance(-price, BalanceUpdateType::LevelBuy);
            loadGame(point, index);
        }
        dialog->hideDialog();
    });
    addChild(dialog, kBuyLevelDialogZ);
    dialog->showDialog();
}

void RoadMapLayer::loadGame(RoadmapPoint* point, int subLevel) {
    eng::Scene* loading = eng::Scene::create();
    const GameBGAnimationManager::FileLists art =
        GameBGAnimationManager::getInstance()->getFileListsForRoadmapPoint(point);
    // Captures the point and index but not `this`, and createGameScene() is static, so the switch
    // to the game uses nothing of this layer.
    auto* layer = new LoadingLayer(art[0], art[1], [point, subLevel] {
        eng::Director::instance().replaceScene(createGameScene(point, subLevel));
    });
    loading->addChild(layer);
    layer->release();  // the loading scene owns it
    // Pushing keeps the map's scene on the stack. The later replaceScene() swaps only the loading
    // scene, leaving the game directly above the map.
    eng::Director::instance().pushScene(loading);
    SoundManager::stopBackground();
    eng::TextureCache::instance().removeUnusedTextures();
    // This drops the ship's frames too; loadShipSheets() adds them again before a voyage. The
    // prefetch below follows the purge, so the purge cannot discard what it brings in.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    GameLayer::prefetchArt(point);  // decoded while the loading screen shows
}

eng::Scene* RoadMapLayer::createGameScene(RoadmapPoint* point, int subLevel) {
    eng::Scene* scene = eng::Scene::create();
    const eng::Size size = scene->getContentSize();
    ScoreManager* score = ScoreManager::create();
    MenuLayer* topBar = MenuLayer::create(score);
    // The y axis points up: in a scene 320 units high the bar starts at 280 and ends at the top
    // edge.
    topBar->setPosition(0, size.height - kTopBarHeight);
    topBar->setContentSize(eng::Size(size.width, kTopBarHeight));
    topBar->initializeComponents();
    scene->addChild(topBar, kTopBarZ);
    auto* play = new GameLayer(topBar, score, point, subLevel);
    play->setPosition(play->getPositionX(), -kPlayLayerDrop);
    scene->addChild(play, kPlayLayerZ);
    play->release();  // the scene owns it
    return scene;
}

void RoadMapLayer::openMainMenu() {
    eng::Scene* menu = eng::Scene::create();
    menu->addChild(MainMenuLayer::create());
    // The music needs no restart on the way back, because onEnter() picks and starts a track
    // again.
    SoundManager::stopBackground();
    eng::Director::instance().pushScene(menu);
}

void RoadMapLayer::openShop() {
    dialogs::presentOnRunningScene(InAppDialog::createWithCompletion({}));
}

void RoadMapLayer::openEarnCoins() {
    // The chest pays: one offer of it over the map at a time.
    if (BaseDialogLayer::findOpenDialogOver<EarnCoinsDialog>(
            this, [](const EarnCoinsDialog&) { return true; }) != nullptr)
        return;
    dialogs::presentOnRunningScene(EarnCoinsDialog::create());
}

void RoadMapLayer::addFirstRunOverlay() {
    // A missing entry reads as true, so a fresh install counts as a first run.
    if (!eng::KeyValueStore::instance().getBool(kFirstLoadKey, true))
        return;
    IntroLayer* intro = IntroLayer::create();
    intro->setPosition(0, 0);
    intro->setAnchorPoint(eng::Vec2(0, 0));
    addChild(intro, kIntroZ);
    // The points are looked up at the tap, by which time onEnter() has filled them. The flag is
    // cleared only here, so quitting before the tap brings the overlay back on the next start.
    intro->setCallback([this] {
        showSublevelDialog(points.at(0));
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        store.setBool(kFirstLoadKey, false);
        store.flush();
    });
}

void RoadMapLayer::keepMarkersUnderOverlayStill() {
    // The overlay pauses the map's touches as it enters, before the markers of this entry are
    // made; they must be as still as the rest of the map until its button is tapped.
    for (const eng::Node* child : getChildren()) {
        if (dynamic_cast<const IntroLayer*>(child) != nullptr) {
            // The `true` extends the pause to the scroll view's descendants, which include the
            // markers, so this must run after reloadPoints().
            eng::Director::instance().getEventDispatcher().pauseEventListenersForTarget(scrollView,
                                                                                        true);
            return;
        }
    }
}

void openAllLevels() {
    LevelManager* progress = LevelManager::getInstance();
    // The vector is a copy but holds pointers, so the loop changes the sub-level objects
    // themselves. A point's position in it serves as its level, starting at 0.
    const std::vector<RoadmapPoint*> points = RoadMapManager::getInstance()->getPoints();
    for (std::size_t p = 0; p < points.size(); ++p) {
        const int level = static_cast<int>(p);
        for (int i = 0; i < world::kDealsPerCity; ++i) {
            RoadmapSubLevel* subLevel = points[p]->getSubLevels()->at(static_cast<std::size_t>(i));
            subLevel->type = SubLevelType::Open;
            subLevel->stars = kOpenedStars;
            // The new type and stars are set first, as the progress manager receives the object
            // itself.
            progress->updateSubLevel(subLevel, level);
        }
        progress->setLevelComplete(level);
    }
}
