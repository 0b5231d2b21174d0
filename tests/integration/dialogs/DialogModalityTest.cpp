// Modal dialogs under real touches: what a shown dialog silences, what hiding gives back (also
// with two dialogs on one parent), and a dialog that is never shown.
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

    // A dialog on the scene with one button at `buttonAt` (centre-relative).
    BaseDialogLayer* addDialog(eng::Vec2 buttonAt, int& taps, QNButton** button) {
        BaseDialogLayer* dialog = eng::createAutoreleased<BaseDialogLayer>("", -1);
        *button = makeButton(buttonAt, taps);
        dialog->addChild(*button);
        scene->addChild(dialog);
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

TEST_F(DialogModalityTest, HidingTheFirstOfTwoDialogsGivesTheScreenBackUnderTheSecond) {
    int firstTaps = 0, secondTaps = 0;
    QNButton* firstButton = nullptr;
    QNButton* secondButton = nullptr;
    BaseDialogLayer* first = addDialog(eng::Vec2(-150, 0), firstTaps, &firstButton);
    first->showDialog();
    step();
    BaseDialogLayer* second = addDialog(eng::Vec2(150, 0), secondTaps, &secondButton);
    second->showDialog();
    step();

    tap(firstButton);
    EXPECT_EQ(firstTaps, 0);  // the second dialog paused the first one's buttons
    tap(secondButton);
    EXPECT_EQ(secondTaps, 1);

    first->hideDialog();
    step();
    EXPECT_EQ(second->getParent(), scene);
    EXPECT_TRUE(wasDrawn(second));
    tapTheScreen();
    EXPECT_EQ(screenTaps, 1);  // the screen takes touches again while the second is open
    tap(secondButton);
    EXPECT_EQ(secondTaps, 2);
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
