// A long session: the same round trips from the road map, into games, menu screens and dialogs
// and back, again and again. After the first trip has warmed the caches, each later trip must
// leave behind what the previous one did: no object, texture, sprite frame, scheduled callback,
// event listener, notification observer, sound or file more; the road-map records, made once
// and refilled on each map entry and city tap, count like everything else. The decoded pixels
// the texture cache keeps never pass their limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "autoplay/BoardPlayer.h"
#include "autoplay/WindowTouches.h"
#include "common/manager/ui/LevelManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Dialogs/EarnCoinsDialog.h"
#include "controller/Dialogs/GiftDialog.h"
#include "controller/Dialogs/InAppDialog.h"
#include "controller/Dialogs/LevelsDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/MainMenuLayer.h"
#include "controller/Scenes/NetworkLayer.h"
#include "engine/base/Object.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "model/User.h"
#include "support/LogCapture.h"
#include "support/MissingArt.h"
#include "support/RoadMapTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;

eng::Director& director() {
    return eng::Director::instance();
}

// What a session keeps alive between two visits of the map.
struct Footprint {
    long long objects = 0;
    std::size_t textures = 0;
    std::size_t frames = 0;
    std::size_t scheduled = 0;
    std::size_t listeners = 0;
    std::size_t observers = 0;
    std::size_t sounds = 0;          // starts the audio engine remembers
    std::size_t effects = 0;         // effects still playing
    long liveTextures = 0;           // in the cache or not
    std::size_t glyphPages = 0;      // the renderer's
    std::vector<std::string> files;  // in the writable folder, relative to it

    bool operator==(const Footprint& other) const {
        return objects == other.objects && textures == other.textures && frames == other.frames &&
               scheduled == other.scheduled && listeners == other.listeners &&
               observers == other.observers && sounds == other.sounds && effects == other.effects &&
               liveTextures == other.liveTextures && glyphPages == other.glyphPages &&
               files == other.files;
    }
};

void PrintTo(const Footprint& f, std::ostream* out) {
    *out << "objects " << f.objects << ", textures " << f.textures << ", frames " << f.frames
         << ", scheduled " << f.scheduled << ", listeners " << f.listeners << ", observers "
         << f.observers << ", sounds " << f.sounds << ", effects " << f.effects
         << ", live textures " << f.liveTextures << ", glyph pages " << f.glyphPages << ", files {";
    for (const std::string& file : f.files)
        *out << " " << file;
    *out << " }";
}

std::vector<std::string> writableFiles() {
    const std::filesystem::path root = eng::Files::instance().writablePath();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(root).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The renderer's copies of textures (made when first drawn) are owned by the textures: never
// more of them than textures alive.
Footprint footprint(const eng::render::OffscreenRenderer& drawing) {
    Footprint f;
    f.liveTextures = eng::Texture::getLiveCount();
    f.glyphPages = drawing.renderer().getGlyphPageCount();
    EXPECT_LE(static_cast<long>(drawing.renderer().getTextureCount()), f.liveTextures);
    f.objects = eng::Object::liveCount();
    f.textures = eng::TextureCache::instance().getTextureCount();
    f.frames = eng::SpriteFrameCache::instance().getFrameCount();
    f.scheduled = director().getScheduler().getScheduledCount();
    f.listeners = director().getEventDispatcher().getListenerCount();
    f.observers = eng::NotificationCenter::instance().getObserverCount();
    f.sounds = eng::AudioEngine::instance().history().size();
    f.effects = eng::AudioEngine::instance().activeEffects().size();
    f.files = writableFiles();
    return f;
}

class LongSessionTest : public testing_support::RoadMapTest {
  protected:
    static constexpr int kTrips = 5;
    static constexpr double kSettleSeconds = 3;  // pops, fades and flights on the map end

    void SetUp() override {
        RoadMapTest::SetUp();
        // Every frame is drawn, as on a screen (a small one: the same textures reach the renderer,
        // and a long session stays quick under the sanitizers).
        std::string error;
        drawing = eng::render::OffscreenRenderer::create(480, 320, error);
        ASSERT_NE(drawing, nullptr) << error;
        director().setDrawHandler(
            [this](const std::vector<eng::Node*>& drawList) { drawing->drawFrame(drawList); });
        fillTheSoundHistory();
        // One known deal, not the catalogue's pick (which follows the clock, and so how many
        // frames a loading took): every trip makes the same plays, the replay's first a move.
        useOnlyDeal(testing_support::kTouchDeal);
        reachSubLevel(0, 0);  // a free sub-level, played again and again
        setArrivalFlags(false, false);
        openMap();
        home = mapScene;
        settleAtHome();
    }

    // A full history stays full, so that one growing with every trip shows in the footprint.
    static void fillTheSoundHistory() {
        eng::AudioEngine& audio = eng::AudioEngine::instance();
        while (audio.history().size() < eng::AudioEngine::kHistoryLimit)
            audio.playEffect("button_click.mp4");
        audio.stopAllEffects();
    }

    void settleAtHome() {
        loop.runFor(kSettleSeconds);
        ASSERT_EQ(director().getRunningScene(), home);
        ASSERT_EQ(director().getSceneCount(), home == mapScene ? 1u : 2u);
    }

    // Runs `trip` kTrips times from the home scene (the map unless a test plays in a game) and
    // back; the footprint after the second trip and after the last must be the same, and no art
    // may go missing on the way.
    void expectASteadyFootprint(const std::function<void()>& trip) {
        testing_support::LogCapture log;
        Footprint afterSecond;
        for (int i = 1; i <= kTrips; ++i) {
            SCOPED_TRACE("trip " + std::to_string(i));
            trip();
            if (::testing::Test::HasFatalFailure())
                return;
            settleAtHome();
            if (i == 2)
                afterSecond = footprint(*drawing);
        }
        EXPECT_EQ(footprint(*drawing), afterSecond);
        EXPECT_EQ(testing_support::missingArtLines(log), std::vector<std::string>{});
        // The decoded pixels kept behind the textures are bounded, not flat: they fill up to
        // their limit and stay within it.
        const eng::TextureCache& textures = eng::TextureCache::instance();
        EXPECT_GT(textures.getKeptPixelPeak(), 0u);
        EXPECT_LE(textures.getKeptPixelPeak(), textures.getKeptPixelLimit());
    }

    void startTheFreeGame() {
        chooseSubLevel(0, 0);
        ASSERT_TRUE(tapButton("Play"));
        ASSERT_TRUE(runUntilTheGameIsDealt());
    }

    // Starts the free game and makes its scene the home of the trips.
    void stayInTheFreeGame() {
        startTheFreeGame();
        home = gameScene;
        settleAtHome();
    }

    // Opens the game menu and taps `choice`.
    void chooseFromTheGameMenu(const std::string& choice) {
        layer->openMenu();
        step();
        ASSERT_TRUE(tapButton(choice));
    }

    // "Next" on the result dialog, back to the map.
    void nextToTheMap() {
        ASSERT_TRUE(tapButton("Next"));
        ASSERT_TRUE(runUntilTheMapIsBack());
    }

    void TearDown() override {
        director().setDrawHandler(nullptr);
        drawing.reset();
        RoadMapTest::TearDown();
    }

    eng::Scene* home = nullptr;
    std::unique_ptr<eng::render::OffscreenRenderer> drawing;
};

TEST_F(LongSessionTest, GamesLeftFromTheGameMenuLeaveNothingBehind) {
    expectASteadyFootprint([this] {
        startTheFreeGame();
        chooseFromTheGameMenu("Map");
        nextToTheMap();
    });
}

// The same completed sub-level won again and again: the result dialog's celebration each time,
// and a map whose progress no longer changes.
TEST_F(LongSessionTest, GamesWonLeaveNothingBehind) {
    useOnlyDeal(testing_support::kFinishDeal);
    setEconomy(1000, 0.5f, 2);
    expectASteadyFootprint([this] {
        startTheFreeGame();
        playFinishDealUntilLastMove();
        finishByLastMove();
        settle();
        ASSERT_NE(shown<CompleteGameDialog>(), nullptr);
        loop.runFor(kSettleSeconds);  // its stars and coins
        nextToTheMap();
    });
}

TEST_F(LongSessionTest, GamesPlayedToTheEndLeaveNothingBehind) {
    useOnlyDeal(testing_support::kDeadDeal);
    expectASteadyFootprint([this] {
        startTheFreeGame();
        const autoplay::GameResult result = autoplay::playToEnd(*layer, loop);
        ASSERT_EQ(result.outcome, autoplay::Outcome::Lost);
        nextToTheMap();
    });
}

TEST_F(LongSessionTest, MenuScreensLeaveNothingBehind) {
    const char* const kClose = "menu_close_button@2x.png";
    expectASteadyFootprint([this, kClose] {
        tapOn(*map->getMenuButton());
        ASSERT_NE(shown<MainMenuLayer>(), nullptr);
        loop.runFor(kSettleSeconds);  // the whole reveal
        for (const char* screen : {"settings@2x.png", "souvenir_icon@2x.png", "contact@2x.png"}) {
            SCOPED_TRACE(screen);
            tapPicture(screen);
            ASSERT_EQ(director().getSceneCount(), 3u);
            tapPicture(kClose);
            ASSERT_NE(shown<MainMenuLayer>(), nullptr);
        }
        // Nothing opens the network screen yet; it is made as the other screens' factories do.
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::createAutoreleased<NetworkLayer>());
        director().pushScene(scene);
        step();
        tapPicture(kClose);
        ASSERT_NE(shown<MainMenuLayer>(), nullptr);

        tapPicture("back_btn_normal@2x.png");
        step();
    });
}

// The way back from a game that opened a city, as its flags leave it for the map: the souvenir
// of the city played, its flight to the menu button and the ship's voyage to the new city.
TEST_F(LongSessionTest, ArrivalsLeaveNothingBehind) {
    eng::KeyValueStore::instance().setInt(kCurrentLevelStorageKey, 2);
    expectASteadyFootprint([this] {
        setArrivalFlags(true, false);
        setChosenPoint(1);
        tapOn(*map->getMenuButton());
        tapPicture("back_btn_normal@2x.png");
        ASSERT_TRUE(runUntilTheMapIsBack());
        step();
        GiftDialog* gift = onMap<GiftDialog>();
        ASSERT_NE(gift, nullptr);
        ASSERT_NE(map->getShipSprite(), nullptr);
        ASSERT_TRUE(tapUntitledButton(*gift));
        loop.runFor(kSettleSeconds);  // the flight, then the voyage
        ASSERT_EQ(onMap<GiftDialog>(), nullptr);
    });
}

TEST_F(LongSessionTest, MapDialogsLeaveNothingBehind) {
    User::currentUser()->updateBalance(10, BalanceUpdateType::InAppPurchase);
    expectASteadyFootprint([this] {
        tapOn(*map->getPointButtons().at(0));
        ASSERT_NE(onMap<LevelsDialog>(), nullptr);
        loop.queueTap(Vec2(40, 640));  // outside the dialog
        step(2);
        ASSERT_EQ(onMap<LevelsDialog>(), nullptr);

        tapOn(*map->getBuyButton());
        InAppDialog* shop = shown<InAppDialog>();
        ASSERT_NE(shop, nullptr);
        loop.runFor(kSettleSeconds);
        tapOn(*shop->getCloseButton());
        loop.runFor(kSettleSeconds);
        ASSERT_EQ(shown<InAppDialog>(), nullptr);

        tapOn(*map->getChestButton());
        EarnCoinsDialog* earn = shown<EarnCoinsDialog>();
        ASSERT_NE(earn, nullptr);
        loop.runFor(kSettleSeconds);  // its countdown ticks
        ASSERT_TRUE(tapUntitledButton(*earn));
        loop.runFor(kSettleSeconds);
        ASSERT_EQ(shown<EarnCoinsDialog>(), nullptr);
    });
}

TEST_F(LongSessionTest, ReplaysOfAGameLeaveNothingBehind) {
    stayInTheFreeGame();
    expectASteadyFootprint([this] {
        autoplay::BoardPlayer player(*layer);
        const std::optional<autoplay::Play> play = player.choosePlay();
        ASSERT_TRUE(play.has_value());
        ASSERT_EQ(play->kind, autoplay::Play::Kind::ToFoundation) << "a card move, not a draw";
        player.perform(*play, loop);  // a game under way
        ASSERT_EQ(layer->getScoreManager()->getMoveCount(), 1);
        chooseFromTheGameMenu("Replay");
        ASSERT_TRUE(loop.runUntil([this] { return autoplay::isDealt(*layer); }, 600));
        ASSERT_EQ(layer->getScoreManager()->getMoveCount(), 0) << "dealt anew";
    });
}

TEST_F(LongSessionTest, TheMainMenuOverAGameLeavesNothingBehind) {
    stayInTheFreeGame();
    expectASteadyFootprint([this] {
        chooseFromTheGameMenu("Menu");
        ASSERT_NE(shown<MainMenuLayer>(), nullptr);
        loop.runFor(kSettleSeconds);
        tapPicture("back_btn_normal@2x.png");
        step();
    });
}

}  // namespace
