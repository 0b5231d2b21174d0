// The road map's entries: the souvenir's arrival, the ship's voyage, the music, the daily coins
// and the rating prompt.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/manager/core/GiftManager.h"
#include "common/manager/core/SoundManager.h"
#include "common/manager/ui/LevelManager.h"
#include "common/manager/ui/RoadMapManager.h"
#include "common/manager/ui/SceneryParts.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/BuyLevelDialog.h"
#include "controller/Dialogs/CollectCoinsDialog.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Dialogs/GiftDialog.h"
#include "controller/Dialogs/RateDialog.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "model/Gift.h"
#include "model/RoadmapPoint.h"
#include "model/SouvenirInfo.h"
#include "model/User.h"
#include "model/World.h"
#include "vexa/admob/AdMobManager.h"
#include "vexa/rate/RateManager.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

const char* const kMusicFormat = "roadmap_sound/roadmap_music_%d.mp4";
const char* const kSoundFolder = "sound/";
const char* const kVoyageSound = "sound/ship_moves.mp4";
const char* const kUnlockPicture = "unlock_icon@2x.png";

// Both sheets are loaded before an arrival shows the ship, and the voyage later takes its frames
// from the same cache.
const char* const kShipSheets[] = {"ship_0.plist", "ship_1.plist"};
const char* const kShipPicture = "ship_1@2x.png";
const char* const kShipFrameFormat = "ship_%d@2x.png";
const int kShipFrameCount = 78;
// The sequence starts with the picture the ship shows while it waits, so setting sail causes no
// jump.
const int kFirstShipFrame = 1;
// 78 frames at this delay last about 2.74 s, slightly longer than the 2.5 s path.
const float kShipFrameDelay = 0.035164837f;
const float kShipScale = 0.4f;
const float kVoyageSeconds = 2.5f;

const float kSouvenirY = 200;
const float kFlightSeconds = 1.0f;
const float kFlightEndScale = 0.1f;

eng::KeyValueStore& store() {
    return eng::KeyValueStore::instance();
}

// How far down the map to look (0 the top, 100 the bottom) for the current point: the country's
// stretch, from 100 for the first country to 20 for the last, a little lower for a country just
// entered.
float scrollPercentFor(int level, bool newPoint) {
    const int country = std::clamp(world::countryOf(level), 0, world::kCountryCount - 1);
    float percent = static_cast<float>(100 - 20 * country);
    if (newPoint && world::placeInCountry(level) == 0)
        percent += 5;
    return percent;
}

// The ship's frames into the sprite-frame cache; sheets still complete there are not read again.
void loadShipSheets() {
    for (const char* sheet : kShipSheets)
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
}

std::string chooseMapMusic() {
    std::srand(static_cast<unsigned>(getTimestampInMilliseconds()));
    return kSoundFolder + string_format(kMusicFormat, std::rand() % 2 + 1);
}

}  // namespace

void RoadMapLayer::onEnter() {
    Layer::onEnter();
    reloadPoints();
    keepMarkersUnderOverlayStill();
    // The markers are new: under a dialog still open over the map they must be still too.
    BaseDialogLayer::keepScreensUnderOpenDialogsStill();
    const int level = currentPoint->getLevel();
    const bool newPoint = store().getBool(kNewPointKey, false);
    scrollView->jumpToPercentVertical(scrollPercentFor(level, newPoint));
    if (shipSprite != nullptr) {
        scrollView->removeChild(shipSprite, true);
        shipSprite = nullptr;
    }
    // A flight cut short by leaving the map must not record on its own: the flags are still set,
    // so the arrival plays again now.
    if (souvenirSprite != nullptr) {
        removeChild(souvenirSprite, true);
        souvenirSprite = nullptr;
    }
    // So does a souvenir dialog of that visit still open (the map under it takes touches once a
    // dialog over it closes): it would fly the sprite just removed, and the arrival plays anew.
    for (eng::Node* child : std::vector<eng::Node*>(getChildren())) {
        if (auto* stale = dynamic_cast<GiftDialog*>(child))
            stale->hideDialog();
    }
    mapMusicFile = chooseMapMusic();

    if (newPoint || store().getBool(kNewSouvenirKey, false))
        playArrival(level, newPoint);
    else
        SoundManager::playBackground(mapMusicFile.c_str(), true);
    offerDailyCoins();
    if (!AdMobManager::isRewardedVideoAvailable())
        AdMobManager::loadVideo();
    // The backgrounds of a city's sub-levels and of the purchase of one, decoded ahead.
    eng::TextureCache& textures = eng::TextureCache::instance();
    textures.prefetchImage(BaseDialogLayer::kDefaultBackground);
    textures.prefetchImage(BuyLevelDialog::kBackground);
}

void RoadMapLayer::onExit() {
    Layer::onExit();
    prefetchArrivalArt();
}

void RoadMapLayer::prefetchArrivalArt() {
    if (!store().getBool(kNewPointKey, false))
        return;
    for (const char* sheet : kShipSheets)
        eng::SpriteFrameCache::instance().prefetchSheet(sheet);
}

void RoadMapLayer::playArrival(int level, bool newPoint) {
    int city = LevelManager::nearestPoint(store().getInt(kChosenPointKey, 0));
    if (newPoint) {
        loadShipSheets();
        QNButton* unlocked = pointButtons.at(static_cast<std::size_t>(level));
        unlocked->loadTextures(kUnlockPicture, kUnlockPicture);
        unlocked->setScale(elements::kRetinaScale);
        shipSprite = elements::frameSpriteOrStandIn(kShipPicture);
        shipSprite->setScale(kShipScale);
        shipSprite->setPosition(
            pointButtons.at(static_cast<std::size_t>(level - 1))->getPosition());
        scrollView->addChild(shipSprite);
        city = level - 1;
    }

    GiftDialog* dialog = GiftDialog::create(city);
    const eng::Size window = eng::Director::instance().getWinSize();
    eng::Sprite* souvenir =
        elements::makeSprite(GiftManager::getSouvenirInfo(city)->getImageUrl(),
                             elements::kRetinaScale, eng::Vec2(window.width / 2, kSouvenirY));
    souvenirSprite = souvenir;
    dialog->setCallback([this, souvenir, city] { flySouvenir(souvenir, city); });
    addChild(souvenir, 0);
    addChild(dialog, 0);
    dialog->showDialog();
}

// The souvenir is a child of the layer, like the menu button, so the button's position can be its
// target unconverted. Moving, fading and shrinking run together for one second, and the arrival is
// recorded only after them.
void RoadMapLayer::flySouvenir(eng::Sprite* souvenir, int city) {
    souvenir->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kFlightSeconds, menuButton->getPosition()),
                             eng::FadeOut::create(kFlightSeconds),
                             eng::ScaleTo::create(kFlightSeconds, kFlightEndScale)}),
         eng::CallFunc::create([this, city] { recordArrival(city); })}));
}

// Runs when the flight is complete, so a removed souvenir records nothing. The new-point flag is
// tested before it is cleared, as it alone decides whether the ship sails; a souvenir without a
// new point is just stored.
void RoadMapLayer::recordArrival(int city) {
    if (store().getBool(kNewPointKey, false)) {
        moveShipToPoint(points.at(static_cast<std::size_t>(currentPoint->getLevel())));
        store().setBool(kNewPointKey, false);
    }
    // The city of the souvenir shown: "chosen_point_index" names it when the arrival starts, but
    // a city tapped during the flight has rewritten it since.
    const SouvenirInfo* souvenir = GiftManager::getSouvenirInfo(city);
    GiftManager::getInstance()->addGift(
        Gift::create(city, souvenir->getLabel(), souvenir->getImageUrl(), -1));
    store().setBool(kNewSouvenirKey, false);
    // One flush after both flags and the gift.
    store().flush();
}

void RoadMapLayer::offerDailyCoins() {
    if (!User::currentUser()->canDailyPick() || store().getBool(kFirstLoadKey, true))
        return;
    // An entry while the day's offer is still open over the map makes no second one.
    if (BaseDialogLayer::findOpenDialogOver<CollectCoinsDialog>(
            this, [](const CollectCoinsDialog& offer) { return offer.isDaily(); }) != nullptr)
        return;
    CollectCoinsDialog* daily = CollectCoinsDialog::create(true);
    addChild(daily);
    daily->showDialog();
}

void RoadMapLayer::moveShipToPoint(RoadmapPoint* point) {
    const int target = point->getLevel();
    SoundManager::stopBackground();
    SoundManager::playBackground(kVoyageSound, false);
    QNButton* marker = pointButtons.at(static_cast<std::size_t>(target));
    // The souvenir dialog's time over the map may have emptied the cache (the daily coins'
    // Collect drops every frame nothing holds), and the ship holds only the frame it shows.
    loadShipSheets();
    eng::BezierTo* path = eng::BezierTo::create(
        kVoyageSeconds, RoadMapManager::getInstance()->getBezierConfigForShip(target));
    eng::Animate* sailing = eng::Animate::create(scenery::frameAnimation(
        kShipFrameFormat, kShipFrameCount, kShipFrameDelay, kFirstShipFrame));
    shipSprite->runAction(
        eng::Sequence::create({eng::Spawn::create({path, sailing}),
                               eng::CallFunc::create([this, marker] { onVoyageEnd(marker); })}));
}

void RoadMapLayer::onVoyageEnd(QNButton* target) {
    // Made invisible but not removed, so the ship stands in its place and pointButtons keeps its
    // indices.
    target->setOpacity(0);
    eng::TextureCache::instance().removeUnusedTextures();
    // Only the unused frames go here, since the ship is still on the map.
    eng::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    SoundManager::stopBackground();
    SoundManager::playBackground(mapMusicFile.c_str(), true);
    checkForRate();
}

void RoadMapLayer::checkForRate() {
    if (currentPoint->getLevel() % 2 == 0 || RateManager::isRated())
        return;
    RateDialog* dialog = RateDialog::create();
    dialog->setCallback([](bool rate) {
        if (rate)
            RateManager::rate();
    });
    dialogs::presentOnRunningScene(dialog);
}
