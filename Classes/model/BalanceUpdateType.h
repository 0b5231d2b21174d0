// The reasons for a change of the coin balance, and the text each is logged with.
#pragma once

// Stored and passed as these integers.
enum class BalanceUpdateType : int {
    LevelComplete = 0,  // coins won at the end of a deal (0 on a loss)
    InAppPurchase = 1,  // a coin pack bought in the shop
    LevelBuy = 2,       // price of a sub-level, a new deal or a replay, passed negative
    UndoBuy = 3,        // price of an undo, passed negative
    Pick = 4,           // chest coins
    Video = 5,          // rewarded-video coins
    DailyCoins = 6,     // the daily gift
    HintBuy = 7,        // no caller passes it
};

// "level_complete", "iap", "level_buy", "undo_buy", "pick", "video", "daily_coins" or
// "hint_buy"; "" for a value outside the eight.
const char* balanceUpdateTypeText(BalanceUpdateType type);
