// What a data folder holds of the player's account: the wallet, the progress, the souvenirs and
// the upload queues, for the host's printout and the checks between runs.
#pragma once

#include <string>

struct HostLedger {
    bool hasWallet = false;  // none before the first login stored the start coins
    int wallet = 0;
    int point = 0;            // the current city, 0 to 24
    int deal = 0;             // the furthest deal of that city that is not locked, 0 to 4
    int price = 0;            // of the current deal
    int stars = 0;            // of every deal
    int souvenirs = 0;        // earned, each counted once
    int souvenirEntries = 0;  // entries of the earned list: more than souvenirs when one repeats
    int queuedGames = 0;
    int queuedDealsBought = 0;  // each deal started from the map, or as a new deal or replay
    int queuedCoinChanges = 0;
    long long queuedCoins = 0;  // the sum of the queued changes, spending counted negative
    int queuedDailyGifts = 0;
    int queuedSouvenirs = 0;
};

// Whether the wallet is stored yet (the first login stores the start coins). Reading it before
// would store a start balance of 0 (User::update).
bool isWalletStored();

// Reads the ledger. The database is read only when its file exists already, so that a fresh
// folder is not given one before the game makes it; the wallet only when one is stored.
HostLedger readHostLedger();

// "wallet 623, point 1, deal 2, price 14, stars 3, souvenirs 0 (0 entries), queued games 1,
// queued deals bought 1, queued coin changes 4, queued coins +120, queued daily gifts 1, queued
// souvenirs 0", the wallet "none" when there is none.
std::string describeHostLedger(const HostLedger& ledger);
