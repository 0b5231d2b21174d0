// Modal dialogs under real touches: what a shown dialog silences, what hiding gives back (also
// with two dialogs over one screen), and a dialog that is never shown.
#include <gtest/gtest.h>

#include "controller/Dialogs/BaseDialogLayer.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

using Type = eng::ui::Widget::TouchEventType;

class DialogModalityTest : public testing_support::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        screenButton = makeButton(eng::Vec2(200, 200), screenTaps);
        scene->addChild(screenButton);
        // A screen-wide listener behind everything, as a play layer has.
        auto* listener = eng::TouchOneByOneListener::create();
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++screenTouches;
            return true;
        };
        eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            listener, scene);
    }

    // A button that counts the taps that end on it.
    static QNButton* makeButton(eng::Vec2 position, int& taps) {
        QNButton* button = QNButton::create("no_moves_dialog/close_button@2x.png", "");
        button->setPosition(position);
        button->addClickListener([&taps](eng::Object*, Type type) {
            if (type == Type::Ended)
                ++taps;
        });
        return button;
    }

    // A dialog on `parent` (the scene unless given) with one button at `buttonAt`
    // (centre-relative).
    BaseDialogLayer* addDialog(eng::Vec2 buttonAt, int& taps, QNButton** button,
                               eng::Node* parent = nullptr) {
        BaseDialogLayer* dialog = eng::createAutoreleased<BaseDialogLayer>("", -1);
        *button = makeButton(buttonAt, taps);
        dialog->addChild(*button);
        (parent != nullptr ? parent : scene)->addChild(dialog);
        return dialog;
    }

    void tapTheScreen() {
        tap(screenButton);
        loop.queueTap(eng::Vec2(1800, 1200));  // far from every button
        step(2);
    }

    QNButton* screenButton = nullptr;
    int screenTaps = 0;
    int screenTouches = 0;
};

TEST_F(DialogModalityTest, AShownDialogSilencesTheScreenUntilItIsHidden) {
    int dialogTaps = 0;
    QNButton* dialogButton = nullptr;
    BaseDialogLayer* dialog = addDialog(eng::Vec2(100, 0), dialogTaps, &dialogButton);
    dialog->showDialog();
    step();

    tapTheScreen();
    EXPECT_EQ(screenTaps, 0);
    EXPECT_EQ(screenTouches, 0);
    tap(dialogButton);
    EXPECT_EQ(dialogTaps, 1);

    dialog->hideDialog();  // the scene held the last reference: the dialog is gone
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    tapTheScreen();
    EXPECT_EQ(screenTaps, 1);
    EXPECT_EQ(screenTouches, 1);
}

// Two dialogs over one screen, on one parent or on a layer and its scene, hidden in either
// order: the screen stays still until the last goes, and the one left open takes its touches.
TEST_F(DialogModalityTest, TheScreenStaysStillUntilTheLastOfTwoDialogsIsHidden) {
    struct Case {
        const char* what;
        bool lowerOnALayer;  // else on the scene, as the upper one always is
        bool upperHiddenFirst;
    };
    const Case cases[] = {
        {"on the scene, the upper one hidden first", false, true},
        {"on the scene, the lower one hidden first", false, false},
        {"the lower on a layer, the upper hidden first", true, true},
        {"the lower on a layer, the lower hidden first", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen: a layer with a button of its own.
        eng::Layer* screen = eng::Layer::create();
        scene->addChild(screen);
        int screenButtonTaps = 0, lowerTaps = 0, upperTaps = 0;
        QNButton* button = makeButton(eng::Vec2(200, 500), screenButtonTaps);
        screen->addChild(button);
        QNButton* lowerButton = nullptr;
        QNButton* upperButton = nullptr;
        BaseDialogLayer* lower = addDialog(eng::Vec2(-150, 0), lowerTaps, &lowerButton,
                                           c.lowerOnALayer ? screen : nullptr);
        lower->showDialog();
        step();
        BaseDialogLayer* upper = addDialog(eng::Vec2(150, 0), upperTaps, &upperButton);
        upper->showDialog();
        step();
        tap(lowerButton);
        EXPECT_EQ(lowerTaps, 0) << "the upper dialog covers the lower one";

        (c.upperHiddenFirst ? upper : lower)->hideDialog();
        step();
        tap(button);
        EXPECT_EQ(screenButtonTaps, 0) << "still under the dialog left open";
        tap(c.upperHiddenFirst ? lowerButton : upperButton);
        EXPECT_EQ(lowerTaps + upperTaps, 1) << "the dialog left open takes its touches";

        (c.upperHiddenFirst ? lower : upper)->hideDialog();
        step();
        tap(button);
        EXPECT_EQ(screenButtonTaps, 1);
        screen->removeFromParent();
    }
}

TEST_F(DialogModalityTest, ADialogThatIsNeverShownIsNeverDrawnAndPausesNothing) {
    int dialogTaps = 0;
    QNButton* dialogButton = nullptr;
    BaseDialogLayer* dialog = addDialog(eng::Vec2(100, 0), dialogTaps, &dialogButton);
    for (int frame = 0; frame < 5; ++frame) {
        step();
        EXPECT_FALSE(wasDrawn(dialog)) << frame;
    }
    tapTheScreen();
    EXPECT_EQ(screenTaps, 1);
    EXPECT_EQ(screenTouches, 1);
    tap(dialogButton);  // hidden: its button takes nothing
    EXPECT_EQ(dialogTaps, 0);
}

}  // namespace
