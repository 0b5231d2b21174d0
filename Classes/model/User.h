// The player's wallet: the coin balance, its changes and the chest and daily-gift timers.
#pragma once

#include "engine/base/Object.h"
#include "model/BalanceUpdateType.h"

// A short-lived view of the wallet, which lives enciphered under "balance" in the key-value
// store: build a fresh one with currentUser() whenever coins are shown or changed, and change
// them only through updateBalance(). The view holds the balance as last loaded; the timers read
// the store each time. Main thread only.
class User : public eng::Object {
  public:
    // A new autoreleased view on every call, already loaded with update().
    static User* currentUser();

    // Loads the balance. A wallet that has none yet gets the start coins
    // (EconomyManager::getStartCoinsCount), stored at once; before any login those read as 0,
    // so such a wallet starts with 0 and keeps it.
    void update();
    int getBalance() const { return balance_; }
    // Sets this view's field only; nothing is stored.
    void setBalance(int balance) { balance_ = balance; }

    // Reloads, adds `delta` (no lower limit: the balance may go negative), stores the balance
    // (flushed), logs the change as a `balance_transaction` row (the size of the change, now and
    // the type's text; lost silently when the database is unavailable) and posts the engine
    // notification "onBalanceUpdate" without an object. A Pick also stores "lastPickTimestamp"
    // and schedules the chest reminder in 1200 s; DailyCoins stores "lastDailyPickTimestamp"
    // and "lastDailyPickDay" and schedules the daily reminder in 86400 s. Never refused.
    void updateBalance(int delta, BalanceUpdateType type);

    // The chest is open once more than the pick-up interval has passed since the last pick
    // (strictly: not at exactly the interval).
    bool canPick() const;
    // Seconds until the chest opens; 0 or negative once it is open.
    int timeRemainingToPick() const;
    // The daily gift can be taken once per local calendar date: when the last one was taken
    // before now on another date than today (never taken counts as 1 January 1970).
    bool canDailyPick() const;

    // Epoch seconds of the last chest pick and of the last daily gift, and the local day of the
    // year (0 to 365) of that gift; 0 when never.
    int lastPickTimestamp() const;
    int lastDailyPickTimestamp() const;
    int lastDailyPickDay() const;

    User() = default;
    bool init() { return true; }

  private:
    int balance_ = 0;
};
