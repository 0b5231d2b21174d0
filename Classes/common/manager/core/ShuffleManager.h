// The deal catalogue and the price table: download, replacement, the deal choice and the prices.
#pragma once

#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Variant.h"

class Shuffle;

// Process-wide, made on first use and never freed; main thread only. The catalogue lives in the
// database's `shuffle` table and the prices in `level_cost`; each is replaced whole, in one
// transaction, by a good download or login reply and otherwise kept. Sub-levels are addressed
// by their complexity index (point * 5 + sub-level + 1, 1 to 125).
class ShuffleManager : public eng::Object {
  public:
    static ShuffleManager* getInstance();
    bool init() { return true; }

    // The deal for a complexity index: a random deal of complexity max(estimated level,
    // minComplexityForLevel(level)). Null when the catalogue has no such deal.
    Shuffle* fetchShuffleByEstimatedComplexity(int level);
    // The same choice, but always a playable deal (Shuffle::isPlayable) while the catalogue
    // holds one: when the wanted complexity has none, a random playable deal of the nearest
    // complexity the catalogue has (the lower one when two are as near). Null only when the
    // catalogue holds no playable deal at all.
    Shuffle* fetchPlayableShuffleByEstimatedComplexity(int level);
    // A random deal of exactly `complexity`, each equally likely; null when there is none.
    Shuffle* fetchShuffleByComplexity(int complexity);
    // The first deal with that backend id; null when there is none.
    Shuffle* fetchShuffleById(int id);
    // A random deal whose `level_from` to `level_to` range holds `level`. The download leaves
    // those columns empty, so this finds nothing in a downloaded catalogue.
    Shuffle* fetchShuffleByLevel(int level);

    // getRandomizedComplexity of the index's `min_complexity`; 0 when the price table has no
    // row for it. Draws from the C library's rand().
    int minComplexityForLevel(int level);
    // 2 gives 1 (20%) or 2 (80%); 3 gives 1 (10%), 3 (20%) or 2 (70%); 4 gives 4 (40%),
    // 3 (50%) or 2 (10%); anything else is returned unchanged. Each test draws a new rand().
    int getRandomizedComplexity(int complexity);

    // The index's price; 0 for a sub-level already passed (below the current deal,
    // LevelManager::getCurrentSubLevel) and for an index the price table lacks.
    int costForLevel(int level);
    static int costForCurrentLevel();
    // costForLevel of every index from 1 to `count` (element i for index i + 1), from one read
    // of the price table.
    std::vector<int> costsForLevels(int count);

    // The stored level-win coefficient truncated toward zero (0 before any login); 1 only when
    // reading it fails for lack of memory.
    int getLevelWinCoefficient();
    // Stores the coefficient enciphered under "levelWinCoefficient".
    void updateLevelWinCoefficient(float coefficient);

    // Replaces the price table by the login reply's "level_preferences": element i, an object
    // with the numbers "cost" and "min_complexity", prices complexity index i + 1. An empty
    // list, or one with an element of another shape, leaves the table as it was.
    void updateLevelCosts(const eng::VariantList& list);
    // Whether every element of `list` is an object with the whole numbers "cost" and
    // "min_complexity" (fractions truncated, no more than an int holds); true for an empty list.
    static bool isLevelCostList(const eng::VariantList& list);

    // Downloads the catalogue (GET "/shuffles_per_complexity") and replaces the stored one with
    // it. The callback (when set) gets false, with the catalogue unchanged, for a failed request,
    // a reply whose status is not "OK", a member missing or of the wrong kind at any depth, an
    // empty "shuffles" array, or a replacement that could not be written.
    void updateFromRemote(const std::function<void(bool)>& callback);
    // Replaces the catalogue by the deals of `list` (the reply's checked "shuffles") and calls
    // the callback, when set, with whether the replacement was committed.
    void updateWithShuffles(const eng::VariantList& list,
                            const std::function<void(bool)>& callback);
    // The deals of one "shuffles" object, in order, each with the object's "complexity".
    std::vector<Shuffle*> unpackShuffles(const eng::VariantMap& object);

    ShuffleManager() = default;

  private:
    // max(estimated level, minComplexityForLevel(level)); draws a new rand() each time.
    int wantedComplexity(int level);
};

// The generator of select_randomly: a Mersenne Twister seeded once, on first use, from the
// platform's random device.
std::mt19937& randomSelectionGenerator();

// An iterator to one element of [begin, end), each equally likely; `end` for an empty range.
template <typename Iterator>
Iterator select_randomly(Iterator begin, Iterator end) {
    const auto size = std::distance(begin, end);
    if (size <= 0) {
        return end;
    }
    std::uniform_int_distribution<decltype(size)> pick(0, size - 1);
    std::advance(begin, pick(randomSelectionGenerator()));
    return begin;
}
