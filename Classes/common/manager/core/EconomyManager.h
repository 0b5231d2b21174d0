// The server-tuned values of the coin economy, kept enciphered in the key-value store.
#pragma once

// Static functions only, no state of its own; main thread only. Every good login reply sets the
// six values; before the first one every key is absent and every getter gives 0. Each value is
// stored as its decimal text (floats with six significant digits), enciphered by
// EncryptionManager, which also flushes the store.
class EconomyManager {
  public:
    EconomyManager() = delete;

    // Seconds after a chest pick before the chest opens again ("coinPickupInterval"; the login
    // reply's minutes times 60).
    static void setCoinPickupInterval(int seconds);
    // The balance a wallet that has none yet starts with ("startCoinsCount").
    static void setStartCoinsCount(int coins);
    // Price of one undo as a multiple of the current deal's price ("undoCoefficient").
    static void setUndoCoefficient(float coefficient);
    // Coins in one chest pick ("pickCoinsCount"); the dialogs truncate it to whole coins.
    static void setPickCoinsCount(float coins);
    // The daily gift as a multiple of the current deal's price ("dailyCoinsCoefficient").
    static void setDailyCoinsCoefficient(float coefficient);
    // Coins for one watched rewarded video ("rewardedVideoCoinsCount").
    static void setRewardedVideoCoinsCount(int coins);

    // The stored values read by their leading number: 0 when absent or unreadable. Only when
    // the read itself fails for lack of memory do they give 1 (ints) or 1.0 (floats).
    static int getCoinPickupInterval();
    static int getStartCoinsCount();
    static float getUndoCoefficient();
    static float getPickCoinsCount();
    static float getDailyCoinsCoefficient();
    static int getRewardedVideoCoinsCount();

    // The coefficient times the current deal's price (ShuffleManager::costForCurrentLevel),
    // truncated toward zero; so 0 while the current deal is free. A product beyond the int
    // range is held at its end.
    static int getDailyCoinsCount();
    static int getUndoCoinsCount();
};
