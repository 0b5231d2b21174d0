// The earn-coins dialog's look: texts, amounts, pictures, offer frames and child order, and the
// offers it shows from the start.
#include "controller/Dialogs/EarnCoinsDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/manager/core/EconomyManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "model/User.h"
#include "support/WalletDialogTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;

// Checks the dialog that offers coins by video, purchase or chest, reading its 19 children by
// index in drawing order. The fixture sets the amounts and the chest interval first, as the dialog
// is inspected right after creation. Small helpers check one kind of node each, and the tests
// supply the positions. One test covers the open chest, the other closes it beforehand and checks
// what changes: the chest picture and the countdown label.
const char* const kTimerKey = "EarnCoinsDialog::onTimerUpdate";

// Sets the amounts the labels are compared with and holds the checks for the repeated parts:
// frames, buttons and coin icons.
class EarnCoinsDialogTest : public testing_support::WalletDialogTest {
  protected:
    // The two amounts differ, so swapping the chest and video labels would be noticed. An interval
    // of 600 s gives the "10:00" of the closed chest.
    EarnCoinsDialogTest() {
        EconomyManager::setPickCoinsCount(12.7f);  // shown as 12
        EconomyManager::setRewardedVideoCoinsCount(25);
        EconomyManager::setCoinPickupInterval(600);
    }

    // The dialog's children but its dim layer, in drawing order.
    static std::vector<eng::Node*> childrenAboveTheDim(const EarnCoinsDialog* dialog) {
        std::vector<eng::Node*> nodes;
        for (eng::Node* child : dialog->getChildren()) {
            // Tells the dim layer by its z-order, not by its type, because the offer frames are
            // colour layers as well.
            if (child->getLocalZOrder() != BaseDialogLayer::kDimLayerZOrder)
                nodes.push_back(child);
        }
        return nodes;
    }

    // A frame is two nested rectangles: a darker 130 square with a lighter 128 square inside.
    // Placed at (1, 1), the inner one leaves a border of 1 on each side, as 1 + 128 + 1 = 130.
    static void expectOfferFrame(const eng::Node* node, Vec2 corner) {
        auto* border = dynamic_cast<const eng::ColorLayer*>(node);
        ASSERT_NE(border, nullptr);
        EXPECT_EQ(border->getColor(), eng::Rgb(153, 153, 153));
        EXPECT_EQ(border->getOpacity(), 255);
        EXPECT_EQ(border->getContentSize(), eng::Size(130, 130));
        EXPECT_EQ(border->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(border->getPosition(), corner);
        // Placed by its corner, whatever its anchor.
        EXPECT_EQ(border->getBoundingBox().origin, corner);
        // Has to hold before the fill is read from index 0.
        ASSERT_EQ(border->getChildrenCount(), 1u);
        auto* fill = dynamic_cast<const eng::ColorLayer*>(border->getChildren()[0]);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->getColor(), eng::Rgb(217, 217, 219));
        EXPECT_EQ(fill->getOpacity(), 255);
        EXPECT_EQ(fill->getContentSize(), eng::Size(128, 128));
        EXPECT_EQ(fill->getBoundingBox().origin, Vec2(1, 1));
    }

    // Expects the same picture for both looks, so these buttons don't change picture when pressed.
    static void expectButton(const eng::Node* node, const char* picture, Vec2 position) {
        auto* button = dynamic_cast<const QNButton*>(node);
        ASSERT_NE(button, nullptr) << picture;
        EXPECT_EQ(button->getPictureFile(QNButton::Look::Normal), picture);
        EXPECT_EQ(button->getPictureFile(QNButton::Look::Pressed), picture);
        EXPECT_EQ(button->getScale(), 0.5f) << picture;
        EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f)) << picture;
        EXPECT_EQ(button->getPosition(), position) << picture;
        // Holds for the "disabled" video and closed chest pictures too: there the picture alone
        // shows the state, and the button itself stays enabled.
        EXPECT_TRUE(button->isEnabled()) << picture;
    }

    // Anchored at its left edge, so the amount can follow at a fixed distance: the icons at 85 and
    // -195 have their amounts at 130 and -150, 45 further right.
    static void expectCoinIcon(const eng::Node* node, Vec2 position) {
        expectPicture(node, "final_coins_icon@2x.png", 0.33f, position);
        EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0.5f));
    }
};

TEST_F(EarnCoinsDialogTest, ThreeOffersStandSideBySideInTheirFrames) {
    EarnCoinsDialog* dialog = EarnCoinsDialog::create();
    ASSERT_NE(dialog, nullptr);
    const std::vector<eng::Node*> nodes = childrenAboveTheDim(dialog);
    // Order: background, three frames, title, two rules, close button, three offer buttons, two
    // coin icons, three captions, then the chest amount, countdown and video amount.
    ASSERT_EQ(nodes.size(), 19u);
    // With equal z-orders the children are drawn in the order they were added, so the frames lie
    // over the background and under the buttons.
    for (const eng::Node* node : nodes)
        EXPECT_EQ(node->getLocalZOrder(), 0);
    EXPECT_TRUE(showsPicture(nodes[0], "dialog_bg@2x.png"));
    EXPECT_EQ(dimLayerOf(dialog), nullptr) << "the frames are colour layers too";
    // With no help from the dim layer lookup, the layer is read directly as the first child.
    EXPECT_EQ(dialog->getChildren()[0]->getOpacity(), BaseDialogLayer::kDefaultDimAlpha);

    // The corners are 140 apart and the frames 130 wide, leaving gaps of 10. Adding half a frame
    // gives the button centres: -205 + 65 = -140, and likewise 0 and 140, at y -65 + 65 = 0.
    expectOfferFrame(nodes[1], Vec2(-205, -65));
    expectOfferFrame(nodes[2], Vec2(-65, -65));
    expectOfferFrame(nodes[3], Vec2(75, -65));
    expectLabel(nodes[4], "EARN COINS!", "Dosis-Medium.otf", 30, Vec2(0, 170));
    expectPicture(nodes[5], "dotted_line.png", 0.4f, Vec2(0, 135));
    expectPicture(nodes[6], "dotted_line.png", 0.4f, Vec2(0, -150));
    expectButton(nodes[7], "menu_close_button@2x.png", Vec2(240, 170));
    // No video can be asked for outside the platform.
    expectButton(nodes[8], "collect_coins_dialog/watch_disabled@2x.png", Vec2(-140, 0));
    expectButton(nodes[9], "collect_coins_dialog/buy@2x.png", Vec2(0, 0));
    expectButton(nodes[10], "collect_coins_dialog/chest_btn_open@2x.png", Vec2(140, 0));
    expectCoinIcon(nodes[11], Vec2(85, -95));
    expectCoinIcon(nodes[12], Vec2(-195, -95));
    expectLabel(nodes[13], "Watch video", "Dosis-Medium.otf", 26, Vec2(-140, 85));
    expectLabel(nodes[14], "Buy", "Dosis-Medium.otf", 26, Vec2(0, 85));
    expectLabel(nodes[15], "Get free", "Dosis-Medium.otf", 26, Vec2(140, 85));
    expectLabel(nodes[16], "12", "Dosis-Medium.otf", 26, Vec2(130, -95));
    EXPECT_EQ(nodes[16]->getAnchorPoint(), Vec2(0, 0.5f));
    // The countdown exists even when it isn't needed and is hidden by opacity, so the child count
    // and the indices stay the same for an open and a closed chest.
    expectLabel(nodes[17], "00:00", "Dosis-Medium.otf", 18, Vec2(140, 40),
                eng::TextHAlignment::Left);
    EXPECT_EQ(nodes[17]->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(nodes[17]->getOpacity(), 0) << "the chest is open: no countdown";
    expectLabel(nodes[18], "25", "Dosis-Medium.otf", 26, Vec2(-150, -95));
    EXPECT_EQ(nodes[18]->getAnchorPoint(), Vec2(0, 0.5f));

    // The timer runs with the chest open as well.
    EXPECT_TRUE(dialog->isScheduled(kTimerKey));
}

TEST_F(EarnCoinsDialogTest, AClosedChestShowsItsCountdownFromTheStart) {
    // Must precede creation: no loop step follows, so the countdown has to be right from the
    // moment the dialog is built.
    User::currentUser()->updateBalance(12, BalanceUpdateType::Pick);  // closes the chest
    EarnCoinsDialog* dialog = EarnCoinsDialog::create();
    const std::vector<eng::Node*> nodes = childrenAboveTheDim(dialog);
    ASSERT_EQ(nodes.size(), 19u);
    expectButton(nodes[10], "collect_coins_dialog/chest_btn_closed@2x.png", Vec2(140, 0));
    EXPECT_EQ(textOf(nodes[17]), "10:00");
    // Fully opaque now, where the open chest leaves the same label at 0.
    EXPECT_EQ(nodes[17]->getOpacity(), 255);
}

}  // namespace
