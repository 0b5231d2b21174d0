// The queue of logged coin changes and its upload to the backend.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Object.h"

class BalanceTransaction;

// The most queued transactions one upload carries.
extern const int QNTransactionsDispatchCount;

// Process-wide, made on first use and never freed; main thread only. Every balance change is
// one `balance_transaction` row (the database assigns the ids in insertion order), uploaded
// oldest first in batches of at most QNTransactionsDispatchCount and deleted only after a good
// reply. A statement the database cannot run is lost silently.
class BalanceTransactionManager : public eng::Object {
  public:
    static BalanceTransactionManager* getInstance();
    bool init() { return true; }

    // Queues the record's amount, time and type; its id is not used. Null is ignored.
    void addTransaction(BalanceTransaction* transaction);
    // The oldest `n` queued records (ascending id), every column read; fewer when fewer are
    // queued.
    std::vector<BalanceTransaction*> fetchTransactionsByLimit(int n);
    // Deletes the queued rows with these ids, in one statement.
    void deleteTransactions(std::vector<int> ids);
    // Uploads the oldest QNTransactionsDispatchCount rows: POST "/save_user_balance_info" with
    // the JSON array of their upload forms {"amount", "time", "type"}, "[]" when none is queued.
    // After a good reply (code 1 to 399, "status" "OK") exactly the rows sent are deleted and
    // the callback, when set, gets true; after any other outcome every row stays queued and it
    // gets false.
    void dispatchTransactionsToRemote(const std::function<void(bool)>& callback);

    BalanceTransactionManager() = default;
};
