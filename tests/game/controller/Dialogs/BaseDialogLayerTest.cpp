// The modal dialog base: geometry, background and dim layer, z order, hiding until shown, and
// showing or hiding without a parent.
#include "controller/Dialogs/BaseDialogLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/DialogTest.h"
#include "support/LogCapture.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::Vec2;

// Builds dialogs with different backgrounds and dim opacities and checks their geometry, children
// and visibility. A dialog is made outside the scene, added to it and then shown. It starts with a
// hide action waiting, so it stays unseen until showDialog() takes effect. Actions run as frames
// pass, which is why the tests step the engine before they ask what is visible or drawn.
class BaseDialogLayerTest : public testing_support::DialogTest {
  protected:
    // The dialog is autoreleased: nothing but the pool holds it until a parent does. Tests that
    // never add it to the scene therefore finish with it without stepping a frame.
    static BaseDialogLayer* makeDialog(const std::string& background, int dimOpacity) {
        return eng::createAutoreleased<BaseDialogLayer>(background, dimOpacity);
    }
};

TEST_F(BaseDialogLayerTest, FillsTheWindowWithItsOriginAtTheCentre) {
    BaseDialogLayer* dialog = makeDialog("", -1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentSize(), Size(960, 640));
    EXPECT_EQ(dialog->getPosition(), Vec2(480, 320));
    // The dialog's own (0, 0) is the middle of the 960 x 640 window, so children placed at (0, 0)
    // come out centred.
    EXPECT_EQ(dialog->convertToWorldSpace(Vec2(0, 0)), Vec2(480, 320));
    EXPECT_EQ(dialog->getLocalZOrder(), 1000);
    // Makes the dialog modal: touches it takes do not go on to the layers below.
    EXPECT_TRUE(dialog->isSwallowsTouches());

    eng::ColorLayer* dim = dimLayerOf(dialog);
    ASSERT_NE(dim, nullptr);
    // A negative order puts the dim layer behind the dialog's other children, whose order starts
    // at 0.
    EXPECT_EQ(dim->getLocalZOrder(), -100);
    EXPECT_EQ(dim->getColor(), eng::Rgb(16, 16, 16));
    // Covers the window and reaches 30 units beyond its top edge.
    const Vec2 lowerLeft = dialog->convertToWorldSpace(dim->getBoundingBox().origin);
    // The layer starts at (-480, -320) in the dialog's space, since that space begins at the
    // window's centre.
    EXPECT_EQ(lowerLeft, Vec2(0, 0));
    EXPECT_EQ(dim->getContentSize(), Size(960, 670));
}

TEST_F(BaseDialogLayerTest, BackgroundAndDimFollowTheConstructorArguments) {
    struct Case {
        std::string background;
        int dimOpacity;
        bool hasPicture;
        Size pictureSize;
        int alpha;
    };
    // An opacity of -1 selects the default, 76, and is not cut to 8 bits, which would give 255. A
    // 0 is taken as given and makes the layer fully clear.
    const Case cases[] = {
        {"", -1, true, Size(1100, 900), 76},  // "dialog_bg@2x.png"
        {"dialog_bg@2x.png", 200, true, Size(1100, 900), 200},
        {"buy_dialog/buy_dialog_bg@2x.png", 0, true, Size(1100, 900), 0},
        {"TRASNPARENT_BACKGROUND", -1, false, Size(), 76},
        {"TRASNPARENT_BACKGROUND", 0x1C8, false, Size(), 0xC8},  // the low 8 bits
    };
    for (const Case& c : cases) {
        // Names the case in each message, as the same checks run for every row.
        const std::string name = c.background + " " + std::to_string(c.dimOpacity);
        BaseDialogLayer* dialog = makeDialog(c.background, c.dimOpacity);
        ASSERT_NE(dialog, nullptr) << name;
        eng::ColorLayer* dim = dimLayerOf(dialog);
        ASSERT_NE(dim, nullptr) << name;
        EXPECT_EQ(dim->getOpacity(), c.alpha) << name;
        auto pictures = childrenOf<eng::Sprite>(dialog);
        ASSERT_EQ(pictures.size(), c.hasPicture ? 1u : 0u) << name;
        // The dim layer is present in every case, so the count is one without a picture and two
        // with it.
        EXPECT_EQ(dialog->getChildrenCount(), c.hasPicture ? 2u : 1u) << name;
        if (!c.hasPicture)
            continue;
        eng::Sprite* picture = pictures[0];
        EXPECT_EQ(picture->getContentSize(), c.pictureSize) << name;
        // Half scale turns the 1100 x 900 picture into 550 x 450 units on screen.
        EXPECT_EQ(picture->getScale(), 0.5f) << name;
        EXPECT_EQ(picture->getAnchorPoint(), Vec2(0.5f, 0.5f)) << name;
        EXPECT_EQ(picture->getPosition(), Vec2(0, 0)) << name;
        EXPECT_EQ(picture->getLocalZOrder(), 0) << name;
    }
}

TEST_F(BaseDialogLayerTest, ADialogAddedWithoutAZOrderIsDrawnAboveHigherLayers) {
    eng::Layer* board = eng::Layer::create();
    eng::Layer* topBar = eng::Layer::create();
    scene->addChild(board, 1);
    scene->addChild(topBar, 2);
    BaseDialogLayer* dialog = makeDialog("", -1);
    // No order is passed, so the dialog's own 1000 has to count. An order of 0 would put it under
    // the board at 1 and the top bar at 2.
    scene->addChild(dialog);
    dialog->showDialog();
    step();
    EXPECT_EQ(dialog->getLocalZOrder(), 1000);
    const auto& children = scene->getChildren();
    ASSERT_EQ(children.size(), 3u);
    // The last child is drawn last, over its siblings.
    EXPECT_EQ(children.back(), dialog);
    EXPECT_TRUE(wasDrawn(dialog));
}

TEST_F(BaseDialogLayerTest, IsNotDrawnUntilShown) {
    BaseDialogLayer* dialog = makeDialog("", -1);
    scene->addChild(dialog);
    // Frames pass with no call to showDialog(), so the hide action has had its turn and nothing
    // has undone it.
    step(3);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(wasDrawn(dialog));
    dialog->showDialog();
    step();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(wasDrawn(dialog));
    // The dim layer comes and goes with the dialog; it needs no call of its own.
    EXPECT_TRUE(wasDrawn(dimLayerOf(dialog)));
}

TEST_F(BaseDialogLayerTest, ShownInTheFrameItWasAddedItAppearsAtTheNextFrame) {
    BaseDialogLayer* dialog = makeDialog("TRASNPARENT_BACKGROUND", -1);
    scene->addChild(dialog);
    dialog->showDialog();  // the hide action still runs first
    // One frame has to be enough for both steps. If the hiding ran after the showing, the dialog
    // would stay invisible.
    step();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(wasDrawn(dialog));
}

TEST_F(BaseDialogLayerTest, ShowingOrHidingWithoutAParentOnlyLogs) {
    // Has to exist before the calls, as it collects only what is logged while it lives.
    testing_support::LogCapture log;
    BaseDialogLayer* dialog = makeDialog("", -1);
    dialog->showDialog();
    dialog->hideDialog();
    EXPECT_EQ(log.lines(),
              std::vector<std::string>({"BaseDialogLayer::showDialog - the dialog has no parent",
                                        "BaseDialogLayer::hideDialog - the dialog has no parent"}));
    EXPECT_EQ(dialog->getNumberOfRunningActions(), 1u);  // only the hide action, no show
}

}  // namespace
