// Coin transactions queued in the database and uploaded in batches.
#include "common/manager/core/BalanceTransactionManager.h"

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/QueueUpload.h"
#include "model/BalanceTransaction.h"
#include "model/DatabaseResult.h"

// Queues coin changes as database rows and hands the oldest of them to the shared upload routine.
// dispatchTransactionsToRemote supplies that routine with the path, the records, the way to get an
// id and the deletion step, so rows leave the queue by the ids that were sent. The queue lives in
// the database rather than in the object, which holds no state.
const int QNTransactionsDispatchCount = 100;

BalanceTransactionManager* BalanceTransactionManager::getInstance() {
    static BalanceTransactionManager* const instance = [] {
        BalanceTransactionManager* manager = new BalanceTransactionManager();
        manager->init();
        return manager;
    }();
    return instance;
}

void BalanceTransactionManager::addTransaction(BalanceTransaction* transaction) {
    if (transaction == nullptr) {
        return;
    }
    // The type may be null; it is then bound as an SQL NULL, because a string cannot be built from
    // a null pointer.
    const char* type = transaction->getType();
    DatabaseManager::getInstance()->executeQuery(
        "INSERT INTO balance_transaction (amount, time, type) VALUES (?, ?, ?)",
        {transaction->getAmount(), transaction->getTime(),
         type != nullptr ? eng::Variant(type) : eng::Variant()});
}

std::vector<BalanceTransaction*> BalanceTransactionManager::fetchTransactionsByLimit(int n) {
    DatabaseResult* result = DatabaseManager::getInstance()->executeQuery(
        "SELECT * FROM balance_transaction ORDER BY id ASC LIMIT ?", {n});
    std::vector<BalanceTransaction*> transactions;
    for (DatabaseRow* row : result->getRows()) {
        transactions.push_back(BalanceTransaction::create(row));
    }
    return transactions;
}

void BalanceTransactionManager::deleteTransactions(std::vector<int> ids) {
    DatabaseManager::getInstance()->deleteRowsWithIds("balance_transaction", ids);
}

void BalanceTransactionManager::dispatchTransactionsToRemote(
    const std::function<void(bool)>& callback) {
    uploadQueuedRecords(
        "/save_user_balance_info", fetchTransactionsByLimit(QNTransactionsDispatchCount),
        &BalanceTransaction::getId,
        [](const std::vector<int>& sent) {
            // Deletes by id rather than by count, so rows added while the upload was under way
            // stay queued for the next one.
            BalanceTransactionManager::getInstance()->deleteTransactions(sent);
        },
        callback);
}
