// Coin-transaction records from their fields or a queued row, and their upload form.
#include "model/BalanceTransaction.h"

#include "model/DatabaseRow.h"

// Builds coin-change records from plain fields or from a queued row, and turns them into the map
// for the upload. The row version goes through the field version and then adds the id, which a new
// record does not have yet. A null type is kept as a flag beside an empty text.
BalanceTransaction* BalanceTransaction::create(int amount, int time, const char* type) {
    BalanceTransaction* transaction = eng::createAutoreleased<BalanceTransaction>();
    if (transaction != nullptr) {
        transaction->setAmount(amount);
        transaction->setTime(time);
        transaction->setType(type);
    }
    return transaction;
}

BalanceTransaction* BalanceTransaction::create(DatabaseRow* row) {
    if (row == nullptr) {
        return nullptr;
    }
    // A column the row lacks reads as 0, or as a null type.
    BalanceTransaction* transaction = create(row->intForColumn("amount"), row->intForColumn("time"),
                                             row->stringForColumn("type"));
    if (transaction != nullptr) {
        transaction->setId(row->intForColumn("id"));
    }
    return transaction;
}

void BalanceTransaction::setType(const char* type) {
    hasType_ = type != nullptr;
    type_ = type != nullptr ? type : "";
}

eng::Variant BalanceTransaction::getValueRepresentation() const {
    return eng::VariantMap{{"amount", amount_}, {"type", type_}, {"time", time_}};
}
