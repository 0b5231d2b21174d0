// The store-rating prompt and whether the player was sent to it.
#pragma once

// Static functions only. Main thread only.
class RateManager {
  public:
    RateManager() = delete;

    // Sends the player to the store's rating page, then records "application_rated" in the
    // key-value store (flushed), whether or not the player rates there.
    static void rate();
    // The key-value store's "application_rated"; false on a fresh installation.
    static bool isRated();
};
