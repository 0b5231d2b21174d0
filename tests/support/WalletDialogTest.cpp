// The wallet dialog fixture.
#include "support/WalletDialogTest.h"

#include <vector>

#include "common/manager/core/BalanceTransactionManager.h"
#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/EconomyManager.h"
#include "common/manager/ui/LevelManager.h"
#include "controller/Dialogs/BaseDialogLayer.h"
#include "engine/platform/AudioEngine.h"
#include "model/User.h"

namespace testing_support {

// Resets the database and level singletons before and after each test, so that no wallet state
// passes between tests. The helpers then act on the current user and the transaction log, and
// present() brings a dialog on screen.
WalletDialogTest::WalletDialogTest() {
    freshDataServices();
}

WalletDialogTest::~WalletDialogTest() {
    freshDataServices();
}

void WalletDialogTest::freshDataServices() {
    DatabaseManager::destroyInstance();
    LevelManager::destroyInstance();
}

void WalletDialogTest::setBalance(int coins) {
    // updateBalance() takes a change, not a total: going from 30 to 100 coins passes 70.
    User::currentUser()->updateBalance(coins - balance(), BalanceUpdateType::InAppPurchase);
}

int WalletDialogTest::balance() {
    return User::currentUser()->getBalance();
}

BalanceTransaction* WalletDialogTest::lastTransaction() {
    const std::vector<BalanceTransaction*> all =
        BalanceTransactionManager::getInstance()->fetchTransactionsByLimit(1000);
    return all.empty() ? nullptr : all.back();
}

int WalletDialogTest::transactionCount() {
    return static_cast<int>(
        BalanceTransactionManager::getInstance()->fetchTransactionsByLimit(1000).size());
}

void WalletDialogTest::pickTheChest(int interval) {
    EconomyManager::setCoinPickupInterval(interval);
    User::currentUser()->updateBalance(0, BalanceUpdateType::Pick);
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_FALSE(User::currentUser()->canPick());
}

void WalletDialogTest::present(BaseDialogLayer* dialog) {
    scene->addChild(dialog);
    dialog->showDialog();
    step();
    // Cleared last, so that sounds from opening the dialog do not count in the test's own checks.
    eng::AudioEngine::instance().clearHistory();
}

}  // namespace testing_support
