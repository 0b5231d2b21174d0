// The game-flow dialogs under real touches: each button's answer, the dialog gone afterwards,
// and the result dialog's Next leaving the pushed play scene.
#include <gtest/gtest.h>

#include <vector>

#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Dialogs/GameMenuDialog.h"
#include "controller/Dialogs/NoMovesDialog.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

// Shows each dialog on a scene, taps one of its buttons, and checks what the callback received and
// what is left on the scene. Buttons have no names here: buttonsOf() lists them in the order they
// were added, so an index into that list selects the button and, in the answer tests, its expected
// value too. open() has to run before a tap, since it attaches the dialog, shows it and lets a
// frame pass. The result dialog is also tried on a pushed scene, because its Next button changes
// the running scene.
class DialogAnswersTest : public testing_support::DialogTest {
  protected:
    // Adds the dialog to `parent` as the play layer does and shows it.
    void open(BaseDialogLayer* dialog, eng::Node* parent) {
        parent->addChild(dialog);
        dialog->showDialog();
        step();
        // The ASSERT macros need a function returning void, and a failure here ends open() only,
        // while the calling test carries on.
        ASSERT_TRUE(wasDrawn(dialog));
    }
    bool onScene(const eng::Node* node) const {
        // Only addresses are compared, so `node` is never dereferenced.
        for (const eng::Node* child : scene->getChildren()) {
            if (child == node)
                return true;
        }
        return false;
    }
    // The dialog's buttons in the order it added them.
    static std::vector<QNButton*> buttonsOf(const BaseDialogLayer* dialog) {
        return childrenOf<QNButton>(dialog);
    }
};

TEST_F(DialogAnswersTest, EachGameMenuButtonReportsItsChoiceAndClosesTheDialog) {
    // Position is the button, value is the callback's enum as an integer: i = 1 taps New and
    // expects 0.
    const int values[] = {4, 0, 1, 2, 3};  // close, New, Replay, Menu, Map
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(values[i]);
        GameMenuDialog* dialog = GameMenuDialog::create(25);
        std::vector<int> answers;
        dialog->setCallback([&, dialog](GameMenuDialogCallBackType choice) {
            answers.push_back(static_cast<int>(choice));
            EXPECT_TRUE(onScene(dialog));  // still there while the callback runs
        });
        open(dialog, scene);
        tap(buttonsOf(dialog).at(i));
        // Comparing the whole list also catches a repeated answer: a button that reported twice
        // would give {4, 4}.
        EXPECT_EQ(answers, std::vector<int>({values[i]}));
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

TEST_F(DialogAnswersTest, EachNoMovesButtonReportsItsChoiceAndClosesTheDialog) {
    // Replay comes before New here, the reverse of the game menu, so the two tables can't be
    // shared.
    const int values[] = {3, 1, 0, 2};  // close, Replay, New, Map
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(values[i]);
        NoMovesDialog* dialog = NoMovesDialog::create(0);
        std::vector<int> answers;
        dialog->setCallback([&answers](NoMovesDialogCallBackType choice) {
            answers.push_back(static_cast<int>(choice));
        });
        open(dialog, scene);
        tap(buttonsOf(dialog).at(i));
        EXPECT_EQ(answers, std::vector<int>({values[i]}));
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

TEST_F(DialogAnswersTest, WithoutACallbackEveryButtonOnlyCloses) {
    for (std::size_t i = 0; i < 5; ++i) {
        GameMenuDialog* menu = GameMenuDialog::create(10);
        open(menu, scene);
        tap(buttonsOf(menu).at(i));
        EXPECT_EQ(scene->getChildrenCount(), 0u) << "menu button " << i;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        NoMovesDialog* noMoves = NoMovesDialog::create(10);
        open(noMoves, scene);
        tap(buttonsOf(noMoves).at(i));
        EXPECT_EQ(scene->getChildrenCount(), 0u) << "no-moves button " << i;
    }
}

TEST_F(DialogAnswersTest, ACallbackThatHidesTheDialogItselfDoesNoHarm) {
    GameMenuDialog* dialog = GameMenuDialog::create(10);
    int answers = 0;
    // The dialog is still on the scene when its callback runs, so this hide comes ahead of the
    // button's own closing. The tap has to get through both and still answer once.
    dialog->setCallback([&answers, dialog](GameMenuDialogCallBackType) {
        ++answers;
        dialog->hideDialog();
    });
    open(dialog, scene);
    tap(buttonsOf(dialog).at(0));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DialogAnswersTest, NextLeavesThePlaySceneForTheOneBelow) {
    // The win round runs first on purpose: if its Next left the sheet loaded, the lost round would
    // fail its own check that no sheet is there.
    for (bool win : {true, false}) {
        SCOPED_TRACE(win);
        eng::Scene* play = eng::Scene::create();
        // The fixture's scene stays below the pushed one, so the count falls from 2 to 1 when Next
        // pops.
        eng::Director::instance().pushScene(play);
        step();
        ASSERT_EQ(eng::Director::instance().getRunningScene(), play);
        CompleteGameDialog* dialog = CompleteGameDialog::create("12", "30", "01:05", 2, win);
        open(dialog, play);
        EXPECT_EQ(eng::SpriteFrameCache::instance().isSheetLoaded("sparklingstars.plist"), win);

        tap(buttonsOf(dialog).back());  // Next comes last
        EXPECT_FALSE(eng::SpriteFrameCache::instance().isSheetLoaded("sparklingstars.plist"));
        EXPECT_EQ(eng::Director::instance().getRunningScene(), scene);
        EXPECT_EQ(eng::Director::instance().getSceneCount(), 1u);
    }
}

TEST_F(DialogAnswersTest, TheShareButtonsCanBeTappedAgainAndAgain) {
    CompleteGameDialog* dialog = CompleteGameDialog::create("12", "30", "01:05", 3, true);
    open(dialog, scene);
    const std::vector<QNButton*> buttons = buttonsOf(dialog);  // Twitter, Facebook, Next
    ASSERT_EQ(buttons.size(), 3u);
    for (int round = 0; round < 2; ++round) {
        tap(buttons[0]);
        tap(buttons[1]);
    }
    EXPECT_TRUE(onScene(dialog));
    // Two rounds of two taps make 4 sounds, one for each tap.
    EXPECT_EQ(soundsStarted().size(), 4u);
}

}  // namespace
