// The coin shop on stage without a store: its layout, the pack sizes it shows, the close button,
// the wait overlay's look, and a purchase that cannot reach the store.
#include "controller/Dialogs/InAppDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/EncryptionManager.h"
#include "controller/Dialogs/ProgressDialog.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "model/User.h"
#include "support/DatabaseTest.h"
#include "support/DialogTest.h"
#include "support/LogCapture.h"
#include "vexa/inapp/IAPManager.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;

// What the shop must show for one product. The layout test uses a row's index as the pack index
// for the count, the price and the buy button alike.
struct Pack {
    const char* productId;
    const char* price;
    // The pack's other parts are measured from here: the price 60 below, the buy button and the
    // coin pictures 30 below.
    Vec2 at;  // the coin count's place
    // Sideways shifts of the coin pictures from `at`, one picture per entry, listed in their
    // drawing order.
    std::vector<float> coinOffsets;
};
// Rows follow the shop's own pack order. The offsets add up to 1 + 2 + 3 + 4 + 4 + 4 = 18
// pictures, so a changed row also changes the node count that the layout test expects.
const Pack kPacks[] = {
    {"coins_pack1", "$0.99", Vec2(-150, 140), {0}},
    {"coins_pack2", "$1.99", Vec2(0, 140), {-10, 10}},
    {"coins_pack3", "$4.99", Vec2(150, 140), {-20, 0, 20}},
    {"coins_pack4", "$9.99", Vec2(-150, -50), {-30, -10, 10, 30}},
    {"coins_pack5", "$19.99", Vec2(0, -50), {-30, -10, 10, 30}},
    {"coins_pack6", "$29.99", Vec2(150, -50), {-30, -10, 10, 30}},
};

// Opens the shop on the test's scene and counts how often its completion runs.
class InAppDialogTest : public testing_support::DialogTest {
  protected:
    // The database singleton is dropped before and after each test, so no instance is carried from
    // one test into another.
    InAppDialogTest() { DatabaseManager::destroyInstance(); }
    ~InAppDialogTest() override { DatabaseManager::destroyInstance(); }

    // The shop is returned after one step of the loop, so callers can read its layout or tap it
    // straight away.
    InAppDialog* open() {
        InAppDialog* shop = InAppDialog::createWithCompletion([this] { ++completions; });
        scene->addChild(shop);
        shop->showDialog();
        step();
        return shop;
    }

    // Raised only by the completion that open() passes in; a shop created directly leaves it
    // alone.
    int completions = 0;
};

TEST_F(InAppDialogTest, SixPacksInTwoRowsWithTheirCoinsPicturesAndPrices) {
    InAppDialog* shop = open();
    const std::vector<eng::Node*> nodes = contentOf(shop);
    // The background, the six counts, the six prices, close and the rule at z 0, the buy
    // buttons at z 1, then the 18 coin pictures at z 5 to 22.
    ASSERT_EQ(nodes.size(), 39u);
    EXPECT_EQ(nodes[13], shop->getCloseButton());
    EXPECT_EQ(shop->getCloseButton()->getPictureFile(QNButton::Look::Normal),
              "menu_close_button@2x.png");
    EXPECT_EQ(shop->getCloseButton()->getScale(), 0.5f);
    EXPECT_EQ(shop->getCloseButton()->getPosition(), Vec2(250, 180));
    EXPECT_EQ(nodes[14]->getPosition(), Vec2(0, 0));  // the rule
    EXPECT_EQ(nodes[14]->getScale(), 0.4f);

    // The first coin picture comes after 1 + 6 + 6 + 2 + 6 = 21 other nodes. The index runs on
    // across all packs instead of restarting for each.
    std::size_t coin = 21;
    // Also runs on across the packs: pack 1 has z 5, pack 2 has 6 and 7, and the last picture of
    // pack 6 has 22.
    int zOrder = 5;
    for (int i = 0; i < InAppDialog::kPackCount; ++i) {
        const Pack& pack = kPacks[i];
        SCOPED_TRACE(pack.productId);
        eng::Label* count = shop->getCoinsLabel(i);
        EXPECT_EQ(nodes[1 + i], count);
        EXPECT_EQ(count->getString(), "0");  // no login reply has set the sizes
        EXPECT_EQ(count->getSystemFontName(), "Dosis-Medium.otf");
        EXPECT_EQ(count->getSystemFontSize(), 30);
        EXPECT_EQ(count->getTextColor(), eng::Rgba(0, 0, 0, 255));
        EXPECT_EQ(count->getHorizontalAlignment(), eng::TextHAlignment::Center);
        EXPECT_EQ(count->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_EQ(count->getPosition(), pack.at);

        eng::Label* price = shop->getMoneyLabel(i);
        EXPECT_EQ(nodes[7 + i], price);
        EXPECT_EQ(price->getString(), pack.price);
        EXPECT_EQ(price->getSystemFontSize(), 24);
        EXPECT_EQ(price->getTextColor(), eng::Rgba(166, 166, 166, 255));
        EXPECT_EQ(price->getHorizontalAlignment(), eng::TextHAlignment::Center);
        EXPECT_EQ(price->getAnchorPoint(), Vec2(0.5f, 1));
        // For pack 1 this is (-150, 140) + (0, -60) = (-150, 80). With the anchor at its top edge,
        // the price hangs down from that point.
        EXPECT_EQ(price->getPosition(), pack.at + Vec2(0, -60));

        QNButton* buy = shop->getBuyButton(i);
        EXPECT_EQ(nodes[15 + i], buy);
        EXPECT_EQ(buy->getPictureFile(QNButton::Look::Normal), "transparent_button_bg.png");
        EXPECT_EQ(buy->getContentSize(), eng::Size(124, 62));
        EXPECT_EQ(buy->getPosition(), pack.at + Vec2(0, -30));
        EXPECT_EQ(buy->getLocalZOrder(), 1);

        // Pack 2 at (0, 140) with offsets -10 and 10 gives pictures at (-10, 110) and (10, 110),
        // the later one drawn above.
        for (float offset : pack.coinOffsets) {
            auto* picture = dynamic_cast<eng::Sprite*>(nodes.at(coin++));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getContentSize(), eng::Size(96, 96));  // "final_coins_icon@2x.png"
            EXPECT_EQ(picture->getScale(), 0.5f);
            EXPECT_EQ(picture->getPosition(), pack.at + Vec2(offset, -30));
            EXPECT_EQ(picture->getLocalZOrder(), zOrder++);
        }
    }
    // Every node has been accounted for: no picture is left over after the last pack.
    EXPECT_EQ(coin, nodes.size());
}

TEST_F(InAppDialogTest, ThePackSizesAreReadWhenTheShopIsBuilt) {
    // Only packs 1 and 6 get a size, so the labels between them show what an unset pack looks
    // like.
    IAPManager::updatePackCosts({{"coins_pack1", 100}, {"coins_pack6", 5000}});
    InAppDialog* shop = open();
    // This update arrives while the shop is open. Pack 1 must still read 100 afterwards, because
    // the label keeps the size it was built with.
    IAPManager::updatePackCosts({{"coins_pack1", 120}});
    step();
    EXPECT_EQ(shop->getCoinsLabel(0)->getString(), "100");
    EXPECT_EQ(shop->getCoinsLabel(1)->getString(), "0");
    EXPECT_EQ(shop->getCoinsLabel(5)->getString(), "5000");
}

TEST_F(InAppDialogTest, CloseHidesTheShopAndThenRunsItsCompletion) {
    InAppDialog* shop = open();
    tap(shop->getCloseButton());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(completions, 1);

    // A shop without a completion must close in the same way, with the null callback not called.
    InAppDialog* silent = InAppDialog::createWithCompletion(nullptr);
    scene->addChild(silent);
    silent->showDialog();
    step();
    tap(silent->getCloseButton());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(InAppDialogTest, TheWaitOverlayIsATurningClockOverTheDim) {
    ProgressDialog* overlay = ProgressDialog::create();
    ASSERT_NE(overlay, nullptr);
    scene->addChild(overlay);
    overlay->showDialog();
    step();
    // 76 of 255 is roughly 30 percent opacity.
    EXPECT_EQ(dimLayerOf(overlay)->getOpacity(), 76);
    const std::vector<eng::Node*> nodes = contentOf(overlay);
    ASSERT_EQ(nodes.size(), 1u);  // no background picture
    auto* clock = dynamic_cast<eng::Sprite*>(nodes[0]);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getContentSize(), eng::Size(48, 48));  // "clock_icon@2x.png" at full size
    EXPECT_EQ(clock->getScale(), 1.0f);
    EXPECT_EQ(clock->getPosition(), Vec2(0, 0));
    // 90 degrees every 0.5 s, give or take the frames around the start (3 degrees each).
    const float kTwoFrames = 6;
    loop.runFor(0.5);
    EXPECT_NEAR(clock->getRotation(), 90, kTwoFrames);
    // 1.5 s in all, so three quarter turns. Both checks stay below a full turn and do not depend
    // on how the angle continues past 360.
    loop.runFor(1.0);
    EXPECT_NEAR(clock->getRotation(), 270, kTwoFrames);
}

TEST_F(InAppDialogTest, APurchaseThatCannotReachTheStoreEndsAtOnceAndCreditsNothing) {
    // Capturing starts before the tap, since the message is logged while the tap is handled.
    testing_support::LogCapture capture;
    // Pack 2 has a real size here, so a wrongly credited purchase would show as 40 + 250 = 290 and
    // not pass unnoticed as a credit of 0.
    IAPManager::updatePackCosts({{"coins_pack2", 250}});
    EncryptionManager::storeSecure("balance", "40");
    InAppDialog* shop = open();
    // Index 1 is coins_pack2, the pack given a size above.
    tap(shop->getBuyButton(1));
    EXPECT_TRUE(capture.contains("IAPAndroid::buyProduct - Java platform not ready"));
    // No wait overlay may be left on the scene, or it would lie over the shop.
    EXPECT_EQ(childrenOf<ProgressDialog>(scene).size(), 0u);
    EXPECT_EQ(User::currentUser()->getBalance(), 40);
    EXPECT_EQ(testing_support::countRows("balance_transaction"), 0);
    tap(shop->getCloseButton());  // the shop takes touches again
    EXPECT_EQ(completions, 1);
}

}  // namespace
