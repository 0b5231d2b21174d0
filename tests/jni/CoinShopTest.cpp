// The coin shop buying through the Java stand-in and the loopback backend: the price that
// crosses to the store, the wait overlay, what a settled purchase credits, and a result that
// comes after the shop is gone.
#include "controller/Dialogs/InAppDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "ValidationBackend.h"
#include "common/manager/core/BalanceTransactionManager.h"
#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/EncryptionManager.h"
#include "controller/Dialogs/ProgressDialog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "model/BalanceTransaction.h"
#include "model/User.h"
#include "support/DatabaseTest.h"
#include "support/DialogTest.h"
#include "support/MainThreadPump.h"
#include "vexa/inapp/IAPManager.h"
#include "view/QNButton.h"

namespace {

using testing_support::Reply;
using Calls = std::vector<std::string>;

// Wall-clock limit for the pumping in settle(); running out of it fails an expectation but does
// not abort the test.
constexpr double kPatience = 20.0;  // real seconds a network test waits at most
const char* const kValidation = jni_testing::ValidationBackend::kPath;

// Each test starts with 40 coins and a fixed pack table, so credited amounts can be worked out by
// hand. The Java platform and the validation backend sit in optionals, which lets SetUp build them
// after the base fixture and TearDown drop them before it.
class CoinShopTest : public testing_support::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        jni_.emplace();
        validation_.emplace();
        DatabaseManager::destroyInstance();
        // The coin counts all differ, so a credited amount tells which pack was bought. Buttons
        // count from 0 and products from 1: button 2 buys coins_pack3, worth 500.
        IAPManager::updatePackCosts({{"coins_pack1", 100},
                                     {"coins_pack2", 250},
                                     {"coins_pack3", 500},
                                     {"coins_pack4", 1200},
                                     {"coins_pack5", 2600},
                                     {"coins_pack6", 4500}});
        EncryptionManager::storeSecure("balance", "40");
    }

    void TearDown() override {
        // Taken down in the reverse order of SetUp: the backend first, then the database manager,
        // then the Java platform.
        validation_.reset();
        DatabaseManager::destroyInstance();
        jni_.reset();
        DialogTest::TearDown();
    }

    jni_testing::JavaPlatform& platform() { return jni_->platform(); }

    InAppDialog* openShop() {
        InAppDialog* shop = InAppDialog::createWithCompletion(nullptr);
        scene->addChild(shop);
        shop->showDialog();
        step();
        return shop;
    }

    // Looked up in `scene` at the time of the call, so after a test swaps the scene this sees the
    // new one's children.
    std::vector<ProgressDialog*> overlays() const { return childrenOf<ProgressDialog>(scene); }

    // Settles the pending purchase and pumps the main thread (validation included) until
    // `over()` holds: by default, until the overlay has closed.
    void settle(const char* purchaseData, int error, std::function<bool()> over = nullptr) {
        // This default holds at once when no overlay is up, and then nothing is waited for; a test
        // whose overlay is already gone has to pass its own condition.
        if (!over)
            over = [this] { return overlays().empty(); };
        platform().settlePurchase(purchaseData, error);
        EXPECT_TRUE(testing_support::pumpMainThreadUntil(over, kPatience));
        step();
    }

    static int balance() { return User::currentUser()->getBalance(); }

    testing_support::TestBackend& backend() { return validation_->server(); }

    // Declared before validation_, so that destruction in reverse order would also end the backend
    // first.
    std::optional<jni_testing::JniTestScope> jni_;
    std::optional<jni_testing::ValidationBackend> validation_;
};

TEST_F(CoinShopTest, TheStoreGetsTheProductAndTheShownPriceWithoutItsSign) {
    // Indexed by button, so the table needs an entry for each index below kPackCount.
    const char* const calls[] = {
        R"(com/vexa/inapp/IAPManager.buyProduct("coins_pack1", "0.99"))",
        R"(com/vexa/inapp/IAPManager.buyProduct("coins_pack2", "1.99"))",
        R"(com/vexa/inapp/IAPManager.buyProduct("coins_pack3", "4.99"))",
        R"(com/vexa/inapp/IAPManager.buyProduct("coins_pack4", "9.99"))",
        R"(com/vexa/inapp/IAPManager.buyProduct("coins_pack5", "19.99"))",
        R"(com/vexa/inapp/IAPManager.buyProduct("coins_pack6", "29.99"))",
    };
    InAppDialog* shop = openShop();
    for (int pack = 0; pack < InAppDialog::kPackCount; ++pack) {
        // Clears the record, so the comparison below sees just the call this tap made.
        platform().reset();
        tap(shop->getBuyButton(pack));
        EXPECT_EQ(platform().recordedCalls(), Calls{calls[pack]});
        // No data and error 1 end the purchase without a credit and close the overlay, which would
        // otherwise keep the next button from taking its tap.
        settle(nullptr, 1);
    }
}

TEST_F(CoinShopTest, AValidatedPurchaseCreditsThePacksCoinsAsAnInAppPurchase) {
    InAppDialog* shop = openShop();
    tap(shop->getBuyButton(2));
    ASSERT_EQ(overlays().size(), 1u);
    EXPECT_TRUE(wasDrawn(overlays()[0]));
    // While the purchase is pending the shop takes no touches.
    tap(shop->getBuyButton(0));
    // Neither this tap nor the one before has an effect: the record still holds the single call of
    // the first tap, and the shop is still in the scene.
    tap(shop->getCloseButton());
    EXPECT_EQ(platform().recordedCalls().size(), 1u);
    EXPECT_EQ(shop->getParent(), scene);

    // Error 0 with purchase data leads to one validation request. The test sets no reply of its
    // own, so the credit rests on what ValidationBackend answers by itself.
    settle(R"({"orderId":"G.7"}|||c2ln)", 0);
    EXPECT_EQ(backend().requestCount(), 1u);
    // 40 at the start plus 500 for coins_pack3.
    EXPECT_EQ(balance(), 540);
    const std::vector<BalanceTransaction*> logged =
        BalanceTransactionManager::getInstance()->fetchTransactionsByLimit(10);
    // The fetch allows up to ten rows, so a purchase credited twice would show here.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]->getAmount(), 500);
    EXPECT_STREQ(logged[0]->getType(), "iap");
    // The overlay is gone and the shop stays open, taking touches again.
    EXPECT_TRUE(overlays().empty());
    EXPECT_EQ(shop->getParent(), scene);
    tap(shop->getCloseButton());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CoinShopTest, ACancelledRefusedOrUnvalidatedPurchaseCreditsNothing) {
    struct Case {
        const char* name;
        const char* data;
        int error;
        Reply reply;
    };
    // The first row has a backend that would say OK, so the store's error 1 alone must stop the
    // credit. The second passes the store and is declined. The third has an OK body under HTTP
    // 503, so the body is not enough by itself. The last has purchase data but a nonzero error.
    const Case cases[] = {
        {"cancelled in the store", nullptr, 1, Reply::json(200, R"({"status":"OK"})")},
        {"refused by the backend", "r|||s", 0, Reply::json(200, R"({"status":"DECLINED"})")},
        {"backend unavailable", "r|||s", 0, Reply::json(503, R"({"status":"OK"})")},
        {"store failure with data", "r|||s", 7, Reply::json(200, R"({"status":"ok"})")},
    };
    InAppDialog* shop = openShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend().on("POST", kValidation, c.reply);
        platform().reset();
        tap(shop->getBuyButton(5));
        ASSERT_EQ(platform().recordedCalls().size(), 1u);
        settle(c.data, c.error);
        EXPECT_TRUE(overlays().empty());
        EXPECT_EQ(balance(), 40);
    }
    // Checked over all four cases together: none left a transaction row, not even one that kept
    // the balance at 40.
    EXPECT_EQ(testing_support::countRows("balance_transaction"), 0);
    EXPECT_EQ(shop->getParent(), scene);
}

TEST_F(CoinShopTest, AResultAfterTheShopIsGoneStillCreditsThePurchase) {
    struct Case {
        const char* name;
        bool sceneReplaced;  // otherwise only the shop is removed and the overlay stays
    };
    const Case cases[] = {{"scene replaced", true}, {"shop removed", false}};
    // The balance carries over from one case to the next: 40, then 140, then 240.
    int expected = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InAppDialog* shop = openShop();
        tap(shop->getBuyButton(0));
        if (c.sceneReplaced) {
            // The fixture's own `scene` has to follow the director, since openShop(), overlays()
            // and the next case work on it.
            scene = eng::Scene::create();
            eng::Director::instance().replaceScene(scene);
        } else {
            shop->removeFromParent();
        }
        step();
        expected += 100;
        // Waits for the balance instead of the overlay: a replaced scene has no overlay, so the
        // default condition would hold before the credit arrived.
        settle("r|||s", 0, [expected] { return balance() == expected; });
        EXPECT_TRUE(overlays().empty());
    }
}

}  // namespace
