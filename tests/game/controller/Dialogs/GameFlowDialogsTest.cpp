// The game menu and no-moves dialogs: their look, layout, child order and price texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/Dialogs/GameMenuDialog.h"
#include "controller/Dialogs/NoMovesDialog.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;

// Builds the game menu and no-moves dialogs for several prices and checks their children one by
// one in the order added. Each helper takes a plain node, casts it to the class expected at that
// index and then checks its look, so a child out of order fails at the cast or at its picture,
// text or place. Coins and prices are checked relative to the button they belong to, which lets
// both dialogs use the same helpers with their own layouts.
const eng::Rgba kBlack(0, 0, 0, 255);

class GameFlowDialogsTest : public testing_support::DialogTest {
  protected:
    static void expectCloseButton(eng::Node* node) {
        auto* button = dynamic_cast<QNButton*>(node);
        // A failed ASSERT returns from this helper only, and the test goes on with the next child.
        // GoogleTest allows it just in functions that return void, as these helpers do.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPictureFile(QNButton::Look::Normal),
                  "no_moves_dialog/close_button@2x.png");
        EXPECT_EQ(button->getAnchorPoint(), Vec2(1, 1));
        // Positions count from the centre of the window, so with 960 x 640 units the corner is at
        // (480, 320). The anchor puts the button's own top-right corner on the point.
        EXPECT_EQ(button->getPosition(), Vec2(460, 300));  // the top-right corner, 20 in
        EXPECT_EQ(button->getScale(), 0.5f);
    }

    static void expectPictureButton(eng::Node* node, const std::string& picture,
                                    const std::string& title, Vec2 position) {
        auto* button = dynamic_cast<QNButton*>(node);
        ASSERT_NE(button, nullptr) << title;
        EXPECT_EQ(button->getPictureFile(QNButton::Look::Normal), picture);
        EXPECT_EQ(button->getPictureFile(QNButton::Look::Pressed), "");
        EXPECT_EQ(button->getPosition(), position) << title;
        EXPECT_EQ(button->getScale(), 0.5f) << title;
        eng::Label* label = button->getTTFTitle();
        ASSERT_NE(label, nullptr) << title;
        EXPECT_EQ(label->getString(), title);
        EXPECT_EQ(label->getSystemFontName(), "Dosis-Medium.otf");
        EXPECT_EQ(label->getSystemFontSize(), 60);
        // This is y = -50 in the button's own coordinates; the button's 0.5 scale halves the
        // distance on the dialog.
        EXPECT_EQ(label->getPosition(), Vec2(120, 120 - 170)) << title;  // under the picture
    }

    static void expectCoin(eng::Node* node, Vec2 buttonPosition) {
        auto* coin = dynamic_cast<eng::Sprite*>(node);
        ASSERT_NE(coin, nullptr);
        // The coin is recognised by the size of its picture, which the scale brings down to 24 x
        // 24 on the dialog.
        EXPECT_EQ(coin->getContentSize(), eng::Size(48, 48));  // "buy_dialog/initial_money@2x.png"
        EXPECT_EQ(coin->getScale(), 0.5f);
        // For the menu's New button at (0, 110) this gives (0, 215).
        EXPECT_EQ(coin->getPosition(), buttonPosition + Vec2(0, 105));
    }

    static void expectPrice(eng::Node* node, Vec2 buttonPosition, const std::string& text) {
        auto* label = dynamic_cast<eng::Label*>(node);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), text);
        EXPECT_EQ(label->getSystemFontName(), "Dosis-Medium.otf");
        EXPECT_EQ(label->getSystemFontSize(), 30);
        EXPECT_EQ(label->getTextColor(), kBlack);
        EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Left);
        // Anchored at the left edge, the text begins at the same x for "35" as for "1200" and
        // grows to the right.
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0.5f));
        EXPECT_EQ(label->getPosition(), buttonPosition + Vec2(-10, 105));
    }
};

struct PriceCase {
    int price;
    const char* text;
};
// A price of zero is shown as a word, and a price in the thousands gets no separator.
const PriceCase kPrices[] = {{0, "Free"}, {35, "35"}, {1200, "1200"}};

TEST_F(GameFlowDialogsTest, TheGameMenuShowsFourPictureButtonsAndThePriceOverNewAndReplay) {
    const Vec2 newAt(0, 110), replayAt(-200, -150), menuAt(0, -150), mapAt(200, -150);
    for (const PriceCase& c : kPrices) {
        // The checks are the same in each round, so the trace adds the price to a failure message
        // to tell which round it came from.
        SCOPED_TRACE(c.price);
        GameMenuDialog* dialog = GameMenuDialog::create(c.price);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dimLayerOf(dialog)->getOpacity(), 200);
        const std::vector<eng::Node*> nodes = contentOf(dialog);
        // The close button, four picture buttons, two coins and two prices.
        ASSERT_EQ(nodes.size(), 9u);  // no background picture
        expectCloseButton(nodes[0]);
        expectPictureButton(nodes[1], "no_moves_dialog/new_game_button@2x.png", "New", newAt);
        expectPictureButton(nodes[2], "no_moves_dialog/replay_button@2x.png", "Replay", replayAt);
        expectPictureButton(nodes[3], "no_moves_dialog/menu_button@2x.png", "Menu", menuAt);
        expectPictureButton(nodes[4], "no_moves_dialog/map_button@2x.png", "Map", mapAt);
        // Only New and Replay carry a coin and a price; Menu and Map have neither. Both coins are
        // added before both prices.
        expectCoin(nodes[5], newAt);
        expectCoin(nodes[6], replayAt);
        expectPrice(nodes[7], newAt, c.text);
        expectPrice(nodes[8], replayAt, c.text);
    }
}

TEST_F(GameFlowDialogsTest, TheNoMovesDialogShowsTheShipTheMessageAndThePrices) {
    // Replay and Map stand where the game menu has them, but New takes the middle place that Menu
    // has there.
    const Vec2 replayAt(-200, -150), newAt(0, -150), mapAt(200, -150);
    for (const PriceCase& c : kPrices) {
        SCOPED_TRACE(c.price);
        NoMovesDialog* dialog = NoMovesDialog::create(c.price);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dimLayerOf(dialog)->getOpacity(), 76);
        const std::vector<eng::Node*> nodes = contentOf(dialog);
        // The ship, the close button, three picture buttons, two coins, two prices, the heading
        // and the message.
        ASSERT_EQ(nodes.size(), 11u);

        auto* ship = dynamic_cast<eng::Sprite*>(nodes[0]);
        ASSERT_NE(ship, nullptr);
        ASSERT_NE(ship->getTexture(), nullptr);
        // A sprite cut from part of a picture would be smaller than its texture.
        EXPECT_EQ(ship->getContentSize(), ship->getTexture()->getContentSize())
            << "the whole picture";
        EXPECT_EQ(ship->getScale(), 0.5f);
        EXPECT_EQ(ship->getPosition(), Vec2(-40, 110));
        expectCloseButton(nodes[1]);
        expectPictureButton(nodes[2], "no_moves_dialog/replay_button@2x.png", "Replay", replayAt);
        expectPictureButton(nodes[3], "no_moves_dialog/new_game_button@2x.png", "New", newAt);
        expectPictureButton(nodes[4], "no_moves_dialog/map_button@2x.png", "Map", mapAt);
        // The coins and prices come with New first, although the Replay button is added before the
        // New button here.
        expectCoin(nodes[5], newAt);
        expectCoin(nodes[6], replayAt);
        expectPrice(nodes[7], newAt, c.text);
        expectPrice(nodes[8], replayAt, c.text);

        auto* heading = dynamic_cast<eng::Label*>(nodes[9]);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->getString(), "Oops!");
        EXPECT_EQ(heading->getSystemFontSize(), 50);
        EXPECT_EQ(heading->getTextColor(), eng::Rgba(210, 76, 69, 255));
        EXPECT_EQ(heading->getHorizontalAlignment(), eng::TextHAlignment::Center);
        // The point is the left end of the heading, so centring acts only within the label's own
        // box.
        EXPECT_EQ(heading->getAnchorPoint(), Vec2(0, 0.5f));
        EXPECT_EQ(heading->getPosition(), Vec2(-160, 220));

        auto* message = dynamic_cast<eng::Label*>(nodes[10]);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getString(), "There are no more possible moves");
        EXPECT_EQ(message->getSystemFontName(), "Dosis-Medium.otf");
        EXPECT_EQ(message->getSystemFontSize(), 25);
        EXPECT_EQ(message->getTextColor(), kBlack);
        EXPECT_EQ(message->getHorizontalAlignment(), eng::TextHAlignment::Center);
        EXPECT_EQ(message->getPosition(), Vec2(-110, 150));
    }
}

TEST_F(GameFlowDialogsTest, TheNoMovesMessageWrapsWithin220Units) {
    NoMovesDialog* dialog = NoMovesDialog::create(10);
    // The message is the last child added, so it is found without counting the others.
    auto* message = dynamic_cast<eng::Label*>(contentOf(dialog).back());
    ASSERT_NE(message, nullptr);
    // Line widths are worth checking only with the real font, so the test stops here without it.
    ASSERT_TRUE(message->hasRealFont());
    EXPECT_EQ(message->getWidth(), 220);
    // At least two lines show that the text did wrap; the widths alone would also pass for a short
    // text on one line.
    EXPECT_GE(message->getLineCount(), 2u);
    for (float width : message->getLineWidths())
        EXPECT_LE(width, 220);
}

}  // namespace
