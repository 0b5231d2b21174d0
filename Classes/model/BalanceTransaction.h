// One logged change of the coin balance, as queued for the backend.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/base/Variant.h"

class DatabaseRow;

// Autoreleased record of one `balance_transaction` row. The amount is the size of the change;
// its direction follows from the type text (see BalanceUpdateType). The type is the record's
// own copy.
class BalanceTransaction : public eng::Object {
  public:
    // A new record (id 0: the database assigns it); copies `type` (null is kept as null).
    static BalanceTransaction* create(int amount, int time, const char* type);
    // From the row's columns "amount", "time", "type" and "id"; null for a null row.
    static BalanceTransaction* create(DatabaseRow* row);

    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    int getAmount() const { return amount_; }
    void setAmount(int amount) { amount_ = amount; }
    // Epoch seconds of the change.
    int getTime() const { return time_; }
    void setTime(int time) { time_ = time; }
    // Null when no type was given.
    const char* getType() const { return hasType_ ? type_.c_str() : nullptr; }
    // Copies the text, so the caller keeps ownership of its own.
    void setType(const char* type);

    // The map {"amount", "type", "time"} that the upload sends (not the id); a null type is
    // written as "".
    eng::Variant getValueRepresentation() const;

    BalanceTransaction() = default;
    bool init() { return true; }

  private:
    int id_ = 0;
    int amount_ = 0;
    int time_ = 0;
    bool hasType_ = false;
    std::string type_;
};
