// The road's screens drawn offscreen and checked against their scene graph: the splash, login,
// loading and road map screens, the sub-level and purchase dialogs, the main menu and its
// screens. Pictures show where their sprites stand, titles in their colours, dims darken the
// screen beneath by their alpha, and scroll views keep their children inside.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autoplay/WindowTouches.h"
#include "controller/Dialogs/BuyLevelDialog.h"
#include "controller/Dialogs/LevelsDialog.h"
#include "controller/Scenes/LoadingLayer.h"
#include "controller/Scenes/LoginLayer.h"
#include "controller/Scenes/MainMenuLayer.h"
#include "controller/Scenes/SouvenirsLayer.h"
#include "controller/Scenes/SplashScreen.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "render/ScreenChecks.h"
#include "support/MainThreadPump.h"
#include "support/RoadMapTest.h"
#include "view/QNButton.h"

namespace {

using render_testing::Frame;

eng::Director& director() {
    return eng::Director::instance();
}

// The base fixture sets up first, so the map helpers are ready before the renderer is made, and
// TearDown runs in the opposite order. A failed renderer stops the test in SetUp, so the test
// bodies use it without checking.
class RoadScreensRenderTest : public testing_support::RoadMapTest {
  protected:
    void SetUp() override {
        RoadMapTest::SetUp();
        renderer = render_testing::frameSizedRenderer();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        RoadMapTest::TearDown();
    }
    // Takes the draw list as it stands at the call, so a test steps the game first and draws again
    // after each change it wants to see. The frame's list holds plain node pointers, which the
    // tests use while those nodes are still on stage.
    Frame draw() { return Frame(*renderer, render_testing::currentDrawList()); }
    // A scene holding `layer` in place of the running one, on stage.
    template <class T>
    T* showAlone(T* shownLayer) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(shownLayer);
        director().replaceScene(scene);
        step();
        // The pointer handed back is the one passed in. The scene keeps the layer alive, so the
        // caller must not use it once that scene is gone.
        return shownLayer;
    }
    std::unique_ptr<eng::render::OffscreenRenderer> renderer;
};

TEST_F(RoadScreensRenderTest, TheSplashShowsItsLaunchPictureOverTheSkyBackdrop) {
    director().replaceScene(SplashScreen::createScene());
    step();
    const Frame frame = draw();
    auto* splash = shown<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    // The picture is expected as the second child. If the splash gains a child before it, the cast
    // gives null or another sprite, and this index has to follow.
    auto* picture = dynamic_cast<eng::Sprite*>(splash->getChildren()[1]);
    ASSERT_NE(picture, nullptr);
    render_testing::expectShowsPicture(frame, *picture, 100);
    EXPECT_EQ(frame.at(4, 4), eng::Rgba(188, 226, 240, 255)) << "the sky in the corner";
}

TEST_F(RoadScreensRenderTest, TheLoginScreenShowsItsPicturesAndItsPlayButton) {
    LoginLayer* login = showAlone(LoginLayer::create());
    step(30);
    const Frame frame = draw();
    // Sprites that are still translucent are skipped by this sweep, so drawing before the screen
    // has settled would lower the count rather than report a wrong picture. The floor of 5 catches
    // that.
    EXPECT_GE(render_testing::expectSpritesShowTheirPictures(frame), 5);
    render_testing::expectShowsPicture(frame, *login->getPlayButton()->getPictureSprite(), 50);
}

TEST_F(RoadScreensRenderTest, TheLoadingScreenShowsItsAnimationFrame) {
    eng::Scene* scene = eng::Scene::create();
    auto* loading = new LoadingLayer({"card_bg@2x.png"}, {}, [] {});
    scene->addChild(loading);
    // `new` leaves the test with a reference of its own. The release must come after addChild,
    // when the scene already holds the layer; the other way round the layer would be destroyed
    // before it was added.
    loading->release();
    director().pushScene(scene);
    step(10);
    const Frame frame = draw();
    EXPECT_GE(render_testing::expectSpritesShowTheirPictures(frame), 1);
    // The frame is checked before this wait, so the animation is seen without loading having to
    // finish first. The wait then keeps the test from ending while the layer still has pictures to
    // load.
    ASSERT_TRUE(testing_support::pumpMainThreadUntil(
        [loading] { return loading->isEverythingLoaded(); }, 30));
}

TEST_F(RoadScreensRenderTest, TheRoadMapShowsItsMarkersAndTheShip) {
    openMap();
    step(30);
    const Frame frame = draw();
    EXPECT_GE(render_testing::expectSpritesShowTheirPictures(frame), 8);
    QNButton* ship = autoplay::findButtonShowing(*map, "map_ship.png");  // at the player's city
    ASSERT_NE(ship, nullptr);
    render_testing::expectShowsPicture(frame, *ship->getPictureSprite(), 20);
    int markersInSight = 0;
    for (QNButton* marker : map->getPointButtons()) {
        const render_testing::PixelBox box = render_testing::boxOf(*marker);
        // Only a marker whose whole height lies in the frame counts; one cut by the top or bottom
        // edge is passed over. A marker without a picture or texture still counts as in sight but
        // has nothing to compare.
        if (box.y0 >= 0 && box.y1 <= frame.height()) {
            ++markersInSight;
            if (marker->getPictureSprite() != nullptr && marker->getPictureSprite()->getTexture())
                render_testing::expectShowsPicture(frame, *marker->getPictureSprite(), 1);
        }
    }
    EXPECT_GE(markersInSight, 3);
}

TEST_F(RoadScreensRenderTest, TheSubLevelDialogDimsTheMapByItsAlphaAndShowsItsTiles) {
    openMap();
    step(30);
    tapOn(*map->getPointButtons().front());
    LevelsDialog* dialog = onMap<LevelsDialog>();
    ASSERT_NE(dialog, nullptr);
    step(60);  // shown and settled
    const Frame dimmed = draw();
    // Drawn from the same list as `dimmed`, less the dialog's nodes, with no step between. Nothing
    // on the map can move from one frame to the other, so each difference comes from the dialog.
    const Frame beneath(*renderer, render_testing::without(dimmed.drawList(), *dialog));
    eng::ColorLayer* dim = render_testing::dimLayerOf(*dialog);
    ASSERT_NE(dim, nullptr);
    EXPECT_GT(dim->getDisplayedOpacity(), 0);
    // expectDimmedBy leaves out points covered by the dialog's own content, and would pass with no
    // point left. The floor of 200 makes sure enough of the bare dim was compared.
    EXPECT_GE(render_testing::expectDimmedBy(beneath, dimmed, *dim, *dialog), 200);
    EXPECT_GE(render_testing::expectSpritesShowTheirPictures(dimmed), 5);
}

TEST_F(RoadScreensRenderTest, ThePurchaseDialogShowsItsCityAndAReadablePlayButton) {
    openMap();
    step(30);
    chooseSubLevel(0, 0);
    BuyLevelDialog* dialog = onMap<BuyLevelDialog>();
    ASSERT_NE(dialog, nullptr);
    step(60);
    const Frame frame = draw();
    EXPECT_GE(render_testing::expectSpritesShowTheirPictures(frame), 3);
    QNButton* play = autoplay::findButtonTitled(*dialog, "Play");
    ASSERT_NE(play, nullptr);
    render_testing::expectShowsPicture(frame, *play->getPictureSprite(), 10);
    // Draws two frames of its own from the current list, one with the title and one without, so it
    // needs the renderer rather than `frame`.
    render_testing::expectGlyphsOf(*renderer, *play->getTTFTitle());
}

// A dialog is made hidden and shown by showDialog: until then it draws nothing at all.
TEST_F(RoadScreensRenderTest, ADialogNotShownYetLeavesTheMapAsItWas) {
    openMap();
    step(30);
    map->stopAllActions();  // the clouds and the ship hold still
    const Frame before = draw();
    BuyLevelDialog* dialog = BuyLevelDialog::create(map->getPoints().front(), 0);
    ASSERT_NE(dialog, nullptr);
    map->addChild(dialog);
    step();
    ASSERT_FALSE(dialog->isVisible());
    // The second draw() takes a fresh list after the dialog was added, so a dialog that drew
    // anything would show up here. The box covers the whole frame.
    EXPECT_EQ(
        render_testing::changedPixels(before, draw(), {0, 0, before.width(), before.height()}), 0);
}

TEST_F(RoadScreensRenderTest, TheMainMenuAndEachOfItsScreensShowTheirPictures) {
    openMap();
    MainMenuLayer* menu = MainMenuLayer::create();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(menu);
    // Pushed over the map's scene, not put in its place. Each screen below is pushed over the menu
    // in turn, so popping it brings back this same menu and its buttons.
    director().pushScene(scene);
    step(30);
    EXPECT_GE(render_testing::expectSpritesShowTheirPictures(draw()), 5);
    for (const char* picture : {"settings@2x.png", "souvenir_icon@2x.png", "contact@2x.png"}) {
        SCOPED_TRACE(picture);
        QNButton* button = autoplay::findButtonShowing(*menu, picture);
        ASSERT_NE(button, nullptr);
        tapOn(*button);
        step(30);
        // Must hold before popScene below: had the tap opened nothing, the pop would take away the
        // menu itself, and the next round would search a menu no longer on stage.
        ASSERT_NE(director().getRunningScene(), scene) << "its screen came";
        EXPECT_GE(render_testing::expectSpritesShowTheirPictures(draw()), 2);
        director().popScene();
        step(5);
    }
}

// The souvenirs' shelves scroll inside a window of their own; what lies outside it is not drawn.
TEST_F(RoadScreensRenderTest, TheSouvenirShelvesAreClippedToTheirScrollView) {
    SouvenirsLayer* souvenirs = showAlone(SouvenirsLayer::create());
    step(30);
    eng::ui::ScrollView* view = autoplay::findNode<eng::ui::ScrollView>(*souvenirs);
    ASSERT_NE(view, nullptr);
    const Frame frame = draw();
    // The same list without the scrolled content, so the two frames differ only where the shelves
    // draw.
    const Frame bare(*renderer,
                     render_testing::without(frame.drawList(), *view->getInnerContainer()));
    const render_testing::PixelBox window = render_testing::boxOf(*view);
    int outside = 0;
    for (eng::Node* child : view->getInnerContainer()->getChildren()) {
        const render_testing::PixelBox box = render_testing::boxOf(*child);
        // Counts the shelves that cross the window's top or bottom edge. With none crossing, the
        // clipping checks below would pass even if nothing were clipped.
        if (box.y1 > window.y1 || box.y0 < window.y0)
            ++outside;
    }
    EXPECT_GT(outside, 0) << "some shelf reaches out of the window";
    // Two strips as wide as the frame, one above the window and one below it, must match the bare
    // frame exactly.
    EXPECT_EQ(render_testing::changedPixels(bare, frame, {0, 0, frame.width(), window.y0}), 0);
    EXPECT_EQ(
        render_testing::changedPixels(bare, frame, {0, window.y1, frame.width(), frame.height()}),
        0);
    // The counterpart of the two strips: if the shelves drew nothing at all, those would match
    // too.
    EXPECT_GT(render_testing::changedPixels(bare, frame, window), 0) << "what is inside is drawn";
}

}  // namespace
