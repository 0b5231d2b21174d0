// The look of the dialogs that ask or tell one thing: the concede question, the no-network
// notice and the rating prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/Dialogs/ConcedeDialog.h"
#include "controller/Dialogs/NoNetworkDialog.h"
#include "controller/Dialogs/RateDialog.h"
#include "engine/scene/Label.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;

// Creates each of the three dialogs and compares its content nodes, by index, with the expected
// pictures, labels and buttons. The node count is asserted first, so the fixed indexes that follow
// are valid, and a change in the order in which a dialog adds its children shows up as a mismatch.
// A button's expected look is gathered in one ButtonLook, which expectButton checks part by part.
// The dialogs are examined just as create leaves them, without a scene or a stepped frame.
const char* const kMedium = "Dosis-Medium.otf";
const char* const kSemiBold = "Dosis-SemiBold.otf";

// Filled by position from brace lists in the tests, so a change in the field order must be carried
// through to each of them. The title also marks the failure messages.
struct ButtonLook {
    const char* normal;
    const char* selected;
    float scale;
    Vec2 anchor;
    Vec2 position;
    const char* title;
    const char* font;
    float titleSize;
    Vec2 titlePosition;  // in the button's own coordinates
};

class MessageDialogsTest : public testing_support::DialogTest {
  protected:
    // A failed assertion in here returns from this helper only, and the calling test goes on with
    // its next node.
    static void expectButton(const eng::Node* node, const ButtonLook& look) {
        auto* button = dynamic_cast<const QNButton*>(node);
        ASSERT_NE(button, nullptr) << look.title;
        EXPECT_EQ(button->getPictureFile(QNButton::Look::Normal), look.normal);
        EXPECT_EQ(button->getPictureFile(QNButton::Look::Pressed), look.selected);
        EXPECT_EQ(button->getScale(), look.scale) << look.title;
        EXPECT_EQ(button->getAnchorPoint(), look.anchor) << look.title;
        EXPECT_EQ(button->getPosition(), look.position) << look.title;
        // The title's place is not affected by the button's scale: (200, 70) is measured on the
        // full 400 x 120 picture although the button is shown at 0.4.
        expectButtonTitle(button, look.title, look.font, look.titleSize, look.titlePosition);
    }
};

TEST_F(MessageDialogsTest, TheConcedeDialogAsksWithAPictureAndTwoButtonsSideBySide) {
    ConcedeDialog* dialog = ConcedeDialog::create();
    ASSERT_NE(dialog, nullptr);
    const std::vector<eng::Node*> nodes = contentOf(dialog);
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_TRUE(showsPicture(nodes[0], "dialog_bg@2x.png"));
    expectLabel(nodes[1], "Are you sure you want to end game?", kMedium, 25, Vec2(0, 160));
    expectPicture(nodes[2], "dotted_line.png", 0.4f, Vec2(0, 135));
    expectPicture(nodes[3], "end_game_dialog/end_game_image@2x.png", 0.5f, Vec2(0, 0));
    expectPicture(nodes[4], "dotted_line.png", 0.4f, Vec2(0, -125));
    // The pictures are 400 x 120: the titles stand 10 above their centres.
    expectButton(nodes[5], {"end_game_dialog/red_button_normal@2x.png",
                            "end_game_dialog/red_button_selected@2x.png", 0.4f, Vec2(1, 0),
                            Vec2(-10, -200), "Yes", kMedium, 90, Vec2(200, 70)});
    // The anchors are the two lower inner corners, so the buttons grow away from the middle. At
    // 0.4 each is 160 wide: "Yes" covers x from -170 to -10 and this one from 10 to 170, which
    // leaves a gap of 20.
    expectButton(nodes[6], {"dialog_button_normal@2x.png", "dialog_button_selected@2x.png", 0.4f,
                            Vec2(0, 0), Vec2(10, -200), "Not yet", kMedium, 90, Vec2(200, 70)});
}

TEST_F(MessageDialogsTest, TheNoNetworkDialogShowsTheShipAndOk) {
    NoNetworkDialog* dialog = NoNetworkDialog::create();
    ASSERT_NE(dialog, nullptr);
    const std::vector<eng::Node*> nodes = contentOf(dialog);
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_TRUE(showsPicture(nodes[0], "dialog_bg@2x.png"));
    // Out of 255, so the layer behind the dialog is about 30 percent opaque.
    EXPECT_EQ(dimLayerOf(dialog)->getOpacity(), 76);
    expectLabel(nodes[1], "WHOOOPS!", kMedium, 30, Vec2(0, 170));
    expectLabel(nodes[2], "No internet connection found...", kMedium, 25, Vec2(0, 100));
    expectPicture(nodes[3], "no_connection_ship@2x.png", 0.5f, Vec2(0, -10));
    expectPicture(nodes[4], "dotted_line.png", 0.4f, Vec2(0, 135));
    expectPicture(nodes[5], "dotted_line.png", 0.4f, Vec2(0, -125));
    // A single button is anchored at its bottom middle and so stays centred at x 0. Its title is
    // at 65, 5 above the middle of the 120 high picture.
    expectButton(nodes[6], {"dialog_button_normal@2x.png", "dialog_button_selected@2x.png", 0.4f,
                            Vec2(0.5f, 0), Vec2(0, -210), "OK", kSemiBold, 70, Vec2(200, 65)});
}

TEST_F(MessageDialogsTest, TheRatingDialogAsksOverItsOwnPicture) {
    RateDialog* dialog = RateDialog::create();
    ASSERT_NE(dialog, nullptr);
    const std::vector<eng::Node*> nodes = contentOf(dialog);
    ASSERT_EQ(nodes.size(), 4u);
    // This dialog's own background takes the first place, where the other two have the common
    // dialog picture.
    expectPicture(nodes[0], "rate_dialog/rate_dialog_background@2x.png", 0.5f, Vec2(0, 0));
    EXPECT_EQ(dimLayerOf(dialog)->getOpacity(), 76);
    // The pictures are 240 x 100: the titles stand 10 above their centres.
    expectButton(nodes[1],
                 {"rate_dialog/rate_blue_normal@2x.png", "rate_dialog/rate_blue_pressed@2x.png",
                  0.5f, Vec2(0.5f, 0.5f), Vec2(70, -55), "Yes", kSemiBold, 60, Vec2(120, 60)});
    // Here "Yes" is on the right and "No" on the left, the reverse of the concede dialog. At half
    // size each is 120 wide and anchored in its middle, so this one covers x from -130 to -10.
    expectButton(nodes[2],
                 {"rate_dialog/rate_red_normal@2x.png", "rate_dialog/rate_red_pressed@2x.png", 0.5f,
                  Vec2(0.5f, 0.5f), Vec2(-70, -55), "No", kSemiBold, 60, Vec2(120, 60)});
    expectLabel(nodes[3], "Do you like Quindle Vantrel?", kMedium, 25, Vec2(0, 25));
    // The width and the line count belong to the label class, so the node has to be cast to reach
    // them.
    auto* question = dynamic_cast<eng::Label*>(nodes[3]);
    EXPECT_EQ(question->getWidth(), 220);
    EXPECT_EQ(question->getLineCount(), 2u);  // too long for one line of 220
}

}  // namespace
