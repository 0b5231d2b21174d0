// The rating dialog with the road map's answer handler: only a Yes to both questions reaches
// the store through the Java platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "controller/Dialogs/RateDialog.h"
#include "support/DialogTest.h"
#include "vexa/rate/RateManager.h"
#include "view/QNButton.h"

namespace {

using Calls = std::vector<std::string>;

// The dialog fixture on the Java machine's thread, with a reset stand-in.
class RateDialogStoreTest : public testing_support::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        platform().reset();
    }
    void TearDown() override {
        EXPECT_FALSE(platform().env()->ExceptionCheck());
        DialogTest::TearDown();
    }
    static jni_testing::JavaPlatform& platform() { return jni_testing::JavaPlatform::instance(); }

    // Opens the prompt as the road map does after a voyage and taps its buttons in turn
    // (0 Yes, 1 No).
    void answer(const std::vector<std::size_t>& buttons) {
        RateDialog* dialog = RateDialog::create();
        dialog->setCallback([](bool rate) {
            if (rate)
                RateManager::rate();
        });
        scene->addChild(dialog);
        dialog->showDialog();
        step();
        for (std::size_t button : buttons)
            tap(childrenOf<QNButton>(dialog).at(button));
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
};

TEST_F(RateDialogStoreTest, YesToBothQuestionsOpensTheStoreRating) {
    answer({0, 0});
    EXPECT_EQ(platform().recordedCalls(), Calls{"com/vexa/rate/RateManager.rate()"});
    EXPECT_TRUE(RateManager::isRated());
}

TEST_F(RateDialogStoreTest, ANoAtEitherStepLeavesTheStoreAlone) {
    for (const std::vector<std::size_t>& taps : {std::vector<std::size_t>{1}, {0, 1}}) {
        answer(taps);
        EXPECT_EQ(platform().recordedCalls(), Calls{}) << taps.size();
        EXPECT_FALSE(RateManager::isRated());
    }
}

}  // namespace
