// Which widgets take taps, and the watch's question: does a screen take touches under a dialog
// that is still open?
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "autoplay/LiveWidgets.h"
#include "controller/Dialogs/BaseDialogLayer.h"
#include "controller/Dialogs/DialogElements.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

// One button sits on the scene itself and dialogs go up over it; the tests compare what
// liveWidgets, shownDialogs and liveUnderDialogs report as dialogs open and close. Opening a
// dialog is expected to quiet the widgets beneath it, so a pair from liveUnderDialogs means that
// the widget still takes taps under that dialog.
class LiveWidgetsTest : public testing_support::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        screenButton = dialogs::makeWideButton("Screen", 40, 10, eng::Vec2(200, 200));
        scene->addChild(screenButton);
    }

    BaseDialogLayer* openDialog(const char* title) {
        BaseDialogLayer* dialog = eng::createAutoreleased<BaseDialogLayer>("", -1);
        dialog->addChild(dialogs::makeWideButton(title, 40, 10, eng::Vec2(0, 0)));
        scene->addChild(dialog);
        dialog->showDialog();
        step();
        return dialog;
    }

    std::vector<std::pair<BaseDialogLayer*, eng::ui::Widget*>> liveUnder() {
        return autoplay::liveUnderDialogs(*scene);
    }

    QNButton* screenButton = nullptr;
};

TEST_F(LiveWidgetsTest, OneDialogKeepsTheScreenStill) {
    EXPECT_EQ(autoplay::liveWidgets(*scene), std::vector<eng::ui::Widget*>{screenButton});
    BaseDialogLayer* dialog = openDialog("Ok");
    const std::vector<eng::ui::Widget*> live = autoplay::liveWidgets(*scene);
    // Fatal, because the next line indexes live[0].
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(autoplay::describeWidget(*live[0]), "the button \"Ok\"");
    EXPECT_EQ(autoplay::shownDialogs(*scene), std::vector<BaseDialogLayer*>{dialog});
    EXPECT_TRUE(liveUnder().empty());
    dialog->hideDialog();
    EXPECT_TRUE(liveUnder().empty()) << "no dialog is open";
}

// As a screen that resumes its own touches while a dialog is still open over it.
TEST_F(LiveWidgetsTest, AWidgetResumedUnderAnOpenDialogIsFound) {
    BaseDialogLayer* lower = openDialog("Lower");
    openDialog("Upper");
    EXPECT_TRUE(liveUnder().empty());
    // One resume is enough to make the button live again, although two dialogs have opened over
    // it.
    eng::Director::instance().getEventDispatcher().resumeEventListenersForTarget(screenButton,
                                                                                 false);
    const auto found = liveUnder();
    // The button lies under both dialogs, so it is found twice, paired with the lower one first.
    // The button "Lower" is missing from the list because it stays still under the upper dialog.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first, lower);
    EXPECT_EQ(found[0].second, screenButton);
    EXPECT_EQ(found[1].second, screenButton);
}

}  // namespace
