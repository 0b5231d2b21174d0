// The loading screen between two screens: the login's road-map backgrounds and a city's art
// before a game, through the scene stack as the openers use it, with real decoding.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/manager/ui/GameBGAnimationManager.h"
#include "controller/Scenes/LoadingLayer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "model/RoadmapPoint.h"
#include "support/DialogTest.h"
#include "support/MainThreadPump.h"

namespace {

using Files = std::vector<std::string>;

const double kRealTimeout = 30;
const int kMaxFrames = 600;

// Tells when it is destroyed.
class WatchedLoadingLayer : public LoadingLayer {
  public:
    WatchedLoadingLayer(const Files& pictures, const Files& sheets, Callback done,
                        std::shared_ptr<bool> gone)
        : LoadingLayer(pictures, sheets, std::move(done)), gone_(std::move(gone)) {}
    ~WatchedLoadingLayer() override { *gone_ = true; }

  private:
    std::shared_ptr<bool> gone_;
};

class LoadingScreenTest : public testing_support::DialogTest {
  protected:
    // Pushes a scene of its own holding a loading layer, which the scene then owns.
    void pushLoadingScene(const Files& pictures, const Files& sheets, LoadingLayer::Callback done) {
        eng::Scene* loadingScene = eng::Scene::create();
        layer = new WatchedLoadingLayer(pictures, sheets, std::move(done), layerGone);
        loadingScene->addChild(layer);
        layer->release();
        eng::Director::instance().pushScene(loadingScene);
    }

    // Pumps the decoded pictures through and steps frames until `done` holds.
    void runUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(testing_support::pumpMainThreadUntil(
            [this] { return *layerGone || layer->isEverythingLoaded(); }, kRealTimeout));
        ASSERT_TRUE(loop.runUntil(done, kMaxFrames));
    }

    LoadingLayer* layer = nullptr;
    std::shared_ptr<bool> layerGone = std::make_shared<bool>(false);
};

// As after a login: the loading scene is popped and the screen below replaced by one drawing
// the backgrounds, which come out of the cache the loading layer filled.
TEST_F(LoadingScreenTest, TheLoginsBackgroundsAreReadyForTheRoadMap) {
    const Files backgrounds = {"quindle_map_bg_6.pvr.ccz", "quindle_map_bg_5.pvr.ccz",
                               "quindle_map_bg_4.pvr.ccz", "quindle_map_bg_3.pvr.ccz",
                               "quindle_map_bg_2.pvr.ccz", "quindle_map_bg_1.pvr.ccz"};
    eng::TextureCache& textures = eng::TextureCache::instance();
    eng::Scene* roadMap = nullptr;
    int decodesForTheMap = -1;
    pushLoadingScene(backgrounds, {}, [&] {
        const int decodesBefore = textures.getDecodeCount();
        roadMap = eng::Scene::create();
        for (const std::string& picture : backgrounds)
            roadMap->addChild(eng::Sprite::create(picture));
        decodesForTheMap = textures.getDecodeCount() - decodesBefore;
        eng::Director::instance().popScene();
        eng::Director::instance().replaceScene(roadMap);
    });
    step();
    EXPECT_EQ(eng::Director::instance().getSceneCount(), 2u);

    runUntil([&] { return eng::Director::instance().getRunningScene() == roadMap; });
    EXPECT_EQ(decodesForTheMap, 0);
    EXPECT_EQ(eng::Director::instance().getSceneCount(), 1u);
    step();
    EXPECT_TRUE(*layerGone);
    for (const std::string& picture : backgrounds)
        EXPECT_NE(textures.getTextureForKey(picture), nullptr) << picture;
}

// As before a game: the city's lists, the loading scene replaced by the game's scene.
TEST_F(LoadingScreenTest, ACitysArtIsInTheCachesWhenTheGameStarts) {
    struct Case {
        int level;
        const char* city;
    };
    const Case cases[] = {{7, "Manchester: one picture three times"},
                          {10, "an Indian city: one sheet, no picture"},
                          {22, "Lake Nakuru: a picture and five sheets"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        RoadmapPoint point(c.level, c.city, PointType::Open, 1);
        const GameBGAnimationManager::FileLists lists =
            GameBGAnimationManager::getInstance()->getFileListsForRoadmapPoint(&point);
        eng::Scene* game = nullptr;
        *layerGone = false;
        pushLoadingScene(lists[0], lists[1], [&game] {
            game = eng::Scene::create();
            eng::Director::instance().replaceScene(game);
        });
        runUntil(
            [&] { return game != nullptr && eng::Director::instance().getRunningScene() == game; });
        step();
        EXPECT_TRUE(*layerGone);
        EXPECT_EQ(eng::Director::instance().getSceneCount(), 2u);  // the map below the game

        for (const std::string& picture : lists[0])
            EXPECT_NE(eng::TextureCache::instance().getTextureForKey(picture), nullptr) << picture;
        for (const std::string& base : lists[1])
            EXPECT_TRUE(eng::SpriteFrameCache::instance().isSheetLoaded(base + "plist")) << base;
        eng::Director::instance().popScene();
        step();
    }
}

}  // namespace
