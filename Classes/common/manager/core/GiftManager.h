// The 25 souvenirs of the voyage: which are earned, the shelves that show them and their log.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Object.h"

class Gift;
class SouvenirInfo;

// Process-wide, made on first use and never freed; main thread only. A souvenir is addressed by
// its road-map point p (0 to 24; country p / 5, city p % 5). What the game consults is the
// key-value text "earned_souvenirs", one entry per earned souvenir (" <country>.<city + 1>");
// the `gift` table is only a log for the backend, emptied by good uploads.
class GiftManager : public eng::Object {
  public:
    // The manager; the first call fills the souvenir list.
    static GiftManager* getInstance();
    bool init();
    ~GiftManager() override;

    // The souvenir of point p. p must be 0 to 24: anything else is a programming error that
    // stops the program.
    static SouvenirInfo* getSouvenirInfo(int p);
    SouvenirInfo* getSouvenirInfoForLevel(int level);

    // Whether the souvenir of point p is among "earned_souvenirs" (absent: none is).
    bool isGiftEarned(int p);
    // Logs a `gift` row (image url, level and label, as bound values; lost silently when the
    // database is unavailable), then appends the souvenir's entry to "earned_souvenirs" and
    // flushes. Nothing stops a second add of the same souvenir: ask isGiftEarned() first. Null
    // is ignored.
    void addGift(Gift* gift);
    // The slots of country c's shelf, measured against the current point k: 5 for a country
    // already left (c < k / 5), k % 5 for the current one, none for a later one or a c outside
    // 0 to 4. A slot holds the souvenir (id -1) when it is earned, else null.
    std::vector<Gift*> getGiftsForCountry(int c);
    // One souvenir (id -1) for each point below the current point, earned or not.
    std::vector<Gift*> getGifts();

    // Every logged `gift` row, in ascending id, as souvenirs carrying their row ids.
    std::vector<Gift*> fetchGiftsFromDB();
    // Deletes the logged rows with these ids, in one statement.
    void deleteGifts(std::vector<int> ids);
    // Uploads the whole log: POST "/save_gift_log" with the JSON array of the rows' upload forms
    // {"image_url", "label", "level"}, "[]" when the log is empty. After a good reply (code 1 to
    // 399, "status" "OK") exactly the rows sent are deleted and the callback, when set, gets
    // true; after any other outcome every row stays and it gets false.
    void dispatchGiftsToRemote(const std::function<void(bool)>& callback);

    GiftManager() = default;

  private:
    // The 25 souvenirs in point order, each retained.
    std::vector<SouvenirInfo*> _souvenirs;
};
