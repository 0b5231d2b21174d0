// The logged texts of the balance-change reasons.
#include "model/BalanceUpdateType.h"

// Turns a balance-change reason into its log text through one switch; the texts are string
// literals, so the pointer stays valid for the whole run and needs no freeing.
const char* balanceUpdateTypeText(BalanceUpdateType type) {
    switch (type) {
        case BalanceUpdateType::LevelComplete:
            return "level_complete";
        case BalanceUpdateType::InAppPurchase:
            return "iap";
        case BalanceUpdateType::LevelBuy:
            return "level_buy";
        case BalanceUpdateType::UndoBuy:
            return "undo_buy";
        case BalanceUpdateType::Pick:
            return "pick";
        case BalanceUpdateType::Video:
            return "video";
        case BalanceUpdateType::DailyCoins:
            return "daily_coins";
        case BalanceUpdateType::HintBuy:
            return "hint_buy";
    }
    // Reached when an integer outside the enum was cast to the type.
    return "";
}
