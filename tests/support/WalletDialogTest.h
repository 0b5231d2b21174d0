// A fixture for dialogs that read or change the wallet: the dialog fixture with fresh data
// services.
#pragma once

#include "model/BalanceUpdateType.h"
#include "support/DialogTest.h"

class BalanceTransaction;
class BaseDialogLayer;

namespace testing_support {

// Each test has its own copy of the packaged database, fresh progress (a fresh install: the
// current deal is deal 2) and an empty key-value store, so the economy values read as 0 until
// set.
class WalletDialogTest : public DialogTest {
  protected:
    WalletDialogTest();
    ~WalletDialogTest() override;

    // Brings the balance to `coins` (the change is logged as an in-app purchase).
    static void setBalance(int coins);
    static int balance();
    // The newest logged balance change, or null.
    static BalanceTransaction* lastTransaction();
    static int transactionCount();
    // Closes the chest now (a pick of no coins); it opens again once more than `interval`
    // seconds have passed.
    static void pickTheChest(int interval);

    // Adds the dialog to the running scene, shows it, steps onto it and clears the sound
    // history.
    void present(BaseDialogLayer* dialog);

  private:
    static void freshDataServices();
};

}  // namespace testing_support
