// Coins bought in the shop that the play scene's top bar opens show in the bar's next frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "ValidationBackend.h"
#include "controller/Dialogs/InAppDialog.h"
#include "controller/Scenes/MenuLayer.h"
#include "engine/scene/Label.h"
#include "jni/vexa/inapp/IAPAndroid.h"
#include "model/User.h"
#include "support/MainThreadPump.h"
#include "support/TopBarGameTest.h"
#include "vexa/inapp/IAPManager.h"
#include "view/QNButton.h"

namespace {

constexpr double kPatience = 20.0;  // real seconds a network test waits at most

class TopBarPurchaseTest : public testing_support::TopBarGameTest {
  protected:
    void SetUp() override {
        TopBarGameTest::SetUp();
        jni_.emplace();
        startBackend();
        backend.on("POST", jni_testing::ValidationBackend::kPath,
                   testing_support::Reply::json(200, R"({"status":"OK"})"));
        vexa::jni::IAPAndroid::_currentBuyCallback = nullptr;
    }

    void TearDown() override {
        // Empties the process-wide slot before the Java scope ends, so no completion from this
        // test is left for a later one.
        vexa::jni::IAPAndroid::_currentBuyCallback = nullptr;
        jni_.reset();
        TopBarGameTest::TearDown();
    }

    std::optional<jni_testing::JniTestScope> jni_;
};

TEST_F(TopBarPurchaseTest, TheCoinsLabelShowsAValidatedPackInTheNextFrame) {
    // Sets what the pack is worth, 1200 coins, the balance the test waits for.
    IAPManager::updatePackCosts({{"coins_pack4", 1200}});
    useOnlyDeal(testing_support::kFinishDeal);
    startGameWithTopBar(0, 1);
    EXPECT_EQ(bar->getCoinsLabel()->getString(), "0");

    tapOn(*bar->getBuyButton());
    InAppDialog* shop = shown<InAppDialog>();
    ASSERT_NE(shop, nullptr);
    // The index counts from zero, so button 3 asks for coins_pack4.
    tapOn(*shop->getBuyButton(3));
    EXPECT_EQ(
        jni_->platform().recordedCalls(),
        std::vector<std::string>{R"(com/vexa/inapp/IAPManager.buyProduct("coins_pack4", "9.99"))"});

    jni_->platform().settlePurchase("receipt|||signature", 0);
    // The coins are credited only after the backend's reply, which arrives over the network, so
    // the main thread is pumped until the balance changes.
    ASSERT_TRUE(testing_support::pumpMainThreadUntil(
        [] { return User::currentUser()->getBalance() == 1200; }, kPatience));
    // The balance is already 1200, but the label is refreshed by the frame and not by the
    // purchase, so it still shows 0 until step().
    EXPECT_EQ(bar->getCoinsLabel()->getString(), "0");
    step();
    EXPECT_EQ(bar->getCoinsLabel()->getString(), "1200");
}

}  // namespace
