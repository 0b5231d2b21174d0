// The wallet dialog fixture.
#include "support/WalletDialogTest.h"

#include <vector>

#include "common/manager/core/BalanceTransactionManager.h"
#include "common/manager/core/DatabaseManager.h"
#include "common/manager/ui/LevelManager.h"
#include "model/User.h"

namespace testing_support {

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

}  // namespace testing_support
