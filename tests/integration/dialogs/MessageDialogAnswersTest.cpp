// The concede, no-network, rating and souvenir dialogs under real touches: each button's answer,
// the rating prompt's two steps, and each dialog gone afterwards with the screen under it
// taking touches again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controller/Dialogs/ConcedeDialog.h"
#include "controller/Dialogs/GiftDialog.h"
#include "controller/Dialogs/NoNetworkDialog.h"
#include "controller/Dialogs/RateDialog.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

// Opens each message dialog over a screen that has one button of its own, taps the dialog's
// buttons and checks the answers. The screen button is the probe for modality: closed() passes
// only if the dialog has left the scene and a real tap on that button is counted again. That
// button also stays on the scene throughout, so one child means no dialog and two mean an open
// one. Dialog buttons are picked by the order in which they were added, and the sparkle sheet is
// checked through the shared frame cache.
class MessageDialogAnswersTest : public testing_support::DialogTest {
  protected:
    void SetUp() override {
        // The base fixture goes first, because the button below is added to its scene.
        DialogTest::SetUp();
        // A button of the screen under the dialogs, in the window's lower-left corner.
        screenButton = QNButton::create("menu_close_button@2x.png", "");
        screenButton->setPosition(60, 60);
        // The listener is told the type of each touch event, and counting only Ended makes one tap
        // add exactly one.
        screenButton->addClickListener([this](eng::Object*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::Ended)
                ++screenTaps;
        });
        scene->addChild(screenButton);
    }
    void open(BaseDialogLayer* dialog) {
        scene->addChild(dialog);
        dialog->showDialog();
        step();
        ASSERT_TRUE(wasDrawn(dialog));
    }
    // Whether the dialog has gone and the screen under it takes touches again.
    ::testing::AssertionResult closed() {
        // The one remaining child is the screen button; an open dialog makes it 2.
        if (scene->getChildrenCount() != 1)
            return ::testing::AssertionFailure() << "the dialog is still there";
        // The count is compared with its value just before the tap, because a looping test calls
        // closed() several times: the second round goes from 1 to 2.
        const int before = screenTaps;
        tap(screenButton);
        if (screenTaps != before + 1)
            return ::testing::AssertionFailure() << "the screen takes no touches";
        return ::testing::AssertionSuccess();
    }
    static bool sparklesLoaded() {
        return eng::SpriteFrameCache::instance().isSheetLoaded("sparklingstars.plist");
    }

    QNButton* screenButton = nullptr;
    int screenTaps = 0;
};

TEST_F(MessageDialogAnswersTest, EachConcedeButtonAnswersAndClosesTheDialog) {
    struct Case {
        std::size_t button;
        bool answer;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.answer);
        ConcedeDialog* dialog = ConcedeDialog::create();
        std::vector<bool> answers;
        dialog->setCallback([&answers](bool concede) { answers.push_back(concede); });
        open(dialog);
        tap(childrenOf<QNButton>(dialog).at(c.button));
        EXPECT_EQ(answers, std::vector<bool>({c.answer}));
        EXPECT_TRUE(closed());
    }
}

TEST_F(MessageDialogAnswersTest, WithoutACallbackEveryClosingButtonStillCloses) {
    // Each pair is a dialog and the index of the button to tap. The rating dialog's button 0 is
    // left out because its first tap only moves on to the next question.
    const std::vector<std::pair<BaseDialogLayer*, std::size_t>> dialogs = {
        {ConcedeDialog::create(), 0},
        {ConcedeDialog::create(), 1},
        {NoNetworkDialog::create(), 0},
        {GiftDialog::create(2), 0},
        {RateDialog::create(), 1}};  // the rating dialog's No
    for (const auto& [dialog, button] : dialogs) {
        open(dialog);
        tap(childrenOf<QNButton>(dialog).at(button));
        EXPECT_TRUE(closed());
    }
}

TEST_F(MessageDialogAnswersTest, OkRunsTheCallbackUnloadsTheSparklesAndCloses) {
    // Loaded by hand, so that the sheet found missing after the tap was really unloaded by Ok.
    // Without the assertion below, a sheet that never loaded would pass as well.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("sparklingstars.plist");
    ASSERT_TRUE(sparklesLoaded());
    NoNetworkDialog* dialog = NoNetworkDialog::create();
    int calls = 0;
    dialog->setCallback([&calls] { ++calls; });
    open(dialog);
    tap(childrenOf<QNButton>(dialog).at(0));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sparklesLoaded());
    EXPECT_TRUE(closed());
}

TEST_F(MessageDialogAnswersTest, TheFirstYesAsksForTheRatingAndTheSecondAnswersTrue) {
    RateDialog* dialog = RateDialog::create();
    std::vector<bool> answers;
    dialog->setCallback([&answers](bool rate) { answers.push_back(rate); });
    open(dialog);
    // The same button serves both steps and only changes its title and pictures, so this pointer
    // stays good for the second tap.
    QNButton* yes = childrenOf<QNButton>(dialog).at(0);
    tap(yes);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(childrenOf<eng::Label>(dialog).at(0)->getString(),
              "Please rate and review in Market?");
    EXPECT_EQ(yes->getTTFTitle()->getString(), "Ok");
    EXPECT_EQ(yes->getPictureFile(QNButton::Look::Normal), "rate_dialog/rate_blue_normal@2x.png");
    EXPECT_EQ(yes->getPictureFile(QNButton::Look::Pressed), "rate_dialog/rate_blue_pressed@2x.png");
    EXPECT_EQ(scene->getChildrenCount(), 2u);  // still open
    tap(yes);
    // Two taps leave a single answer, so the first Yes is never reported.
    EXPECT_EQ(answers, std::vector<bool>({true}));
    EXPECT_TRUE(closed());
}

TEST_F(MessageDialogAnswersTest, NoAnswersFalseAtEitherStep) {
    // With 0 the No is tapped at the first question, with 1 after a Yes has moved the dialog to
    // its second step.
    for (int yesTaps : {0, 1}) {
        SCOPED_TRACE(yesTaps);
        RateDialog* dialog = RateDialog::create();
        std::vector<bool> answers;
        dialog->setCallback([&answers](bool rate) { answers.push_back(rate); });
        open(dialog);
        for (int i = 0; i < yesTaps; ++i)
            tap(childrenOf<QNButton>(dialog).at(0));
        // No keeps index 1 in both steps, as the first Yes changes a button and adds none before
        // it.
        tap(childrenOf<QNButton>(dialog).at(1));
        EXPECT_EQ(answers, std::vector<bool>({false}));
        EXPECT_TRUE(closed());
    }
}

TEST_F(MessageDialogAnswersTest, TheSouvenirsCloseButtonRunsTheCallbackWhileTheDialogIsThere) {
    GiftDialog* dialog = GiftDialog::create(24);
    std::vector<std::size_t> childrenWhenCalled;
    // The count is stored and checked later, so one comparison proves both that the callback ran
    // exactly once and that the dialog was still there: the screen button and the dialog make 2.
    dialog->setCallback([&] { childrenWhenCalled.push_back(scene->getChildrenCount()); });
    open(dialog);
    tap(childrenOf<QNButton>(dialog).at(0));
    EXPECT_EQ(childrenWhenCalled, std::vector<std::size_t>({2}));
    EXPECT_TRUE(sparklesLoaded());  // the souvenir dialog leaves the sheet loaded
    EXPECT_TRUE(closed());
}

}  // namespace
