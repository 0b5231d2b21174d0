// The first-run overlay over a screen: its tap opens a dialog on the screen that takes touches
// at once, and afterwards the screen is as it was.
#include <gtest/gtest.h>

#include <vector>

#include "controller/Dialogs/GameMenuDialog.h"
#include "controller/Scenes/IntroLayer.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

using Choice = GameMenuDialogCallBackType;

class FirstRunOverlayTest : public testing_support::DialogTest {};

TEST_F(FirstRunOverlayTest, ItsCallbacksDialogTakesTouchesAtOnce) {
    eng::Layer* screen = eng::Layer::create();
    scene->addChild(screen);
    IntroLayer* overlay = IntroLayer::create();
    overlay->setAnchorPoint(eng::Vec2(0, 0));
    screen->addChild(overlay, 1000);

    GameMenuDialog* dialog = nullptr;
    std::vector<Choice> choices;
    overlay->setCallback([&] {
        dialog = GameMenuDialog::create(0);
        dialog->setCallback([&](Choice choice) { choices.push_back(choice); });
        screen->addChild(dialog, 99);
        dialog->showDialog();
    });
    step();

    tap(childrenOf<QNButton>(overlay).at(0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(childrenOf<IntroLayer>(screen).size(), 0u);
    step();
    ASSERT_TRUE(wasDrawn(dialog));

    tap(childrenOf<QNButton>(dialog).at(0));
    EXPECT_EQ(choices.size(), 1u);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
}

}  // namespace
