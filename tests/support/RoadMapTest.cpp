// The road-map fixture: the map in its own scene, markers at window coordinates and the way into
// a game and back.
#include "support/RoadMapTest.h"

#include <vector>

#include "autoplay/BoardPlayer.h"
#include "autoplay/WindowTouches.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/LevelsDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/LoadingLayer.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "support/MainThreadPump.h"
#include "view/QNButton.h"

namespace testing_support {
namespace {

// Real seconds, for waiting on the loading thread; the limits below count frames of the virtual
// clock.
const double kRealTimeout = 30;
const int kFramesForTheLoading = 300;  // two loading cycles and more
const int kFramesForTheDeal = 600;
const int kFramesForTheWayBack = 10;

eng::KeyValueStore& store() {
    return eng::KeyValueStore::instance();
}

}  // namespace

void RoadMapTest::SetUp() {
    GameSceneTest::SetUp();
    // Written after the base SetUp, which starts the test with a fresh install's progress; these
    // entries are laid over it.
    store().setBool(RoadMapLayer::kFirstLoadKey, false);
    store().setInt("lastDailyPickTimestamp", static_cast<int>(getTimestampInSeconds()));
    store().flush();
}

void RoadMapTest::freshInstall() {
    // Deletes the two entries SetUp stored instead of storing other values, so both keys are
    // absent, as they are before a first run.
    store().deleteKey(RoadMapLayer::kFirstLoadKey);
    store().deleteKey("lastDailyPickTimestamp");
    store().flush();
}

void RoadMapTest::setArrivalFlags(bool newPoint, bool newSouvenir) {
    store().setBool(RoadMapLayer::kNewPointKey, newPoint);
    store().setBool(RoadMapLayer::kNewSouvenirKey, newSouvenir);
    store().flush();
}

void RoadMapTest::setChosenPoint(int point) {
    store().setInt(RoadMapLayer::kChosenPointKey, point);
    store().flush();
}

RoadMapLayer* RoadMapTest::openMap() {
    map = RoadMapLayer::create();
    mapScene = eng::Scene::create();
    mapScene->addChild(map);
    // The new scene comes on stage only with the next frame, hence the step before the map is
    // handed to the test. mapScene now names this scene, which runUntilTheMapIsBack later compares
    // against.
    eng::Director::instance().replaceScene(mapScene);
    step();
    return map;
}

void RoadMapTest::chooseSubLevel(int level, int subLevel) {
    // Needs openMap first, since it reads `map`; at() throws for a level without a marker. tapOn
    // lets the board settle, so the dialog can be looked up right after it.
    tapOn(*map->getPointButtons().at(static_cast<std::size_t>(level)));
    LevelsDialog* dialog = onMap<LevelsDialog>();
    ASSERT_NE(dialog, nullptr);
    std::vector<QNButton*> tiles;
    for (eng::Node* child : dialog->getChildren()) {
        // Tiles are recognised by type alone among the dialog's direct children, and their child
        // order serves as the sub-level index. The count check guards that: a sixth button there
        // would fail the test instead of shifting the choice unnoticed.
        if (auto* tile = dynamic_cast<QNButton*>(child))
            tiles.push_back(tile);
    }
    ASSERT_EQ(tiles.size(), 5u);
    tapOn(*tiles[static_cast<std::size_t>(subLevel)]);
}

bool RoadMapTest::runUntilTheGameIsDealt() {
    step();  // the loading scene comes on stage
    const LoadingLayer* loading = shown<LoadingLayer>();
    // Its pictures are decoded on the loading thread, outside the virtual clock.
    if (loading == nullptr ||
        !pumpMainThreadUntil([loading] { return loading->isEverythingLoaded(); }, kRealTimeout))
        return false;
    // Frames are counted only once the pictures are loaded; otherwise the 300 virtual frames could
    // run out while the real thread was still decoding.
    if (!loop.runUntil([this] { return shown<GameLayer>() != nullptr; }, kFramesForTheLoading))
        return false;
    // The game opened itself here, without openGame, so the inherited fields are set by hand for
    // the helpers and the test that use them.
    gameScene = eng::Director::instance().getRunningScene();
    layer = shown<GameLayer>();
    // Gives false when the deal is not out after 600 frames, though `layer` is already set by
    // then.
    return loop.runUntil([this] { return autoplay::isDealt(*layer); }, kFramesForTheDeal);
}

bool RoadMapTest::runUntilTheMapIsBack() {
    // Compares scene pointers, so the very scene openMap made has to return; another scene holding
    // a road map would not count.
    return loop.runUntil([this] { return eng::Director::instance().getRunningScene() == mapScene; },
                         kFramesForTheWayBack);
}

void RoadMapTest::tapPicture(const std::string& picture) {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    QNButton* button =
        running != nullptr ? autoplay::findButtonShowing(*running, picture) : nullptr;
    // Returns from the method on null, so the dereference below is never reached without a button.
    ASSERT_NE(button, nullptr) << picture;
    tapOn(*button);
}

bool RoadMapTest::musicIs(const std::string& file, bool looping) {
    const eng::AudioEngine& audio = eng::AudioEngine::instance();
    // All three must hold: the right file playing once gives false when `looping` is true, and a
    // stopped track gives false either way.
    return audio.isBackgroundMusicPlaying() && audio.getBackgroundMusicPath() == file &&
           audio.isBackgroundMusicLooping() == looping;
}

}  // namespace testing_support
