// The player's progress along the voyage: the current point and deal, the stored state of every
// city and deal, the road-map point records and the city and country names.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "model/World.h"

class RoadmapPoint;
class RoadmapSubLevel;

// Key-value entry of the current point, the furthest point reached (0 to 24).
extern const char* const kCurrentLevelStorageKey;

// The 25 city names in point order (world::City::name).
extern const std::array<const char*, world::kCityCount> roadmapNames;

// Process-wide, made on first use and never freed; main thread only. The progress lives in the
// key-value store as plain integers (absent entries read as 0): "currentLevel", each point's
// PointType under "roadmap_point_%d", and each sub-level's SubLevelType, stars and price under
// "roadmap_%d_sublevel_point_%d_type", "..._stars" and "..._price" (point, sub-level). Every
// write is flushed, except the opening of the first point when the manager is made. A stored
// value out of range (the file edited by hand) reads as the nearest valid one: the current point
// as 0 to 24, a type as 0 to 2, stars as 0 to 3.
class LevelManager : public eng::Object {
  public:
    // The manager. Making it on a fresh install (current point 0) stores point 0 as open,
    // without flushing: the first write after it carries it to the file.
    static LevelManager* getInstance();
    // Drops the manager, so the next getInstance() makes it afresh, as a new launch does. For
    // tests.
    static void destroyInstance();

    // The value under "currentLevel", held to 0 to 24.
    int getCurrentLevel() const;
    // The complexity index (point * 5 + sub-level + 1) of the current deal: the last sub-level
    // of the current point stored as open, or sub-level 1 when none is. So on a fresh install
    // it is 2, and deal 1 counts as passed.
    int getCurrentSubLevel() const;

    // "Greece", "UK", "India", "Japan" or "Kenya" for country 0 to 4. Any other country is a
    // programming error that stops the program.
    std::string getCountryNameByLevel(int country);
    // The country name of the current point.
    std::string getCurrentCountryName();
    // The point 0 to 24 nearest to `point`: for point numbers read from the store.
    static int nearestPoint(int point);
    // The city name of point 0 to 24; "" for any other point.
    std::string getCityNameForIndex(int point);

    // A city is done. Nothing happens for a point below the current one (a city replayed).
    // Otherwise the point is stored as completed and, unless it is the last one (24, which stays
    // current), the next point becomes current and open with its first deal open, and
    // "new_point_is_available" is set for the road map.
    void setLevelComplete(int point);
    // Stores the sub-level's type, stars and price under its index in `point`. A sub-level
    // stored as anything but locked opens the next one of the point when that one is still
    // locked.
    void updateSubLevel(RoadmapSubLevel* subLevel, int point);
    // Stores the point's type under its point key.
    void updateRoadmapPointType(RoadmapPoint* point);

    // A new record of point 0 to 24 from the stored progress, with its five sub-levels priced
    // by ShuffleManager::costForLevel (0 once passed) and point 0's first deal always open. Its
    // stars come from the sum S of the sub-levels' stars: 1 below 11, 2 below 15, 3 at 15. The
    // record is never freed: keep it for the rest of the run. Null for any other point.
    RoadmapPoint* roadmapPointForLevel(int point);
    // New records of all 25 points in order, as roadmapPointForLevel makes them, with one read of
    // the price table for them all.
    std::vector<RoadmapPoint*> roadmapPoints();
    // Reads the stored progress into existing records, as roadmapPointForLevel fills a new one:
    // type, stars and the five sub-levels (the same sub-level objects, refilled), with one read
    // of the price table for them all. Records of a level outside 0 to 24 are left alone.
    void refreshRoadmapPoints(const std::vector<RoadmapPoint*>& points);
    // The stored type of the point, except that point 0 reads as open while point 1 is stored
    // as locked. Null reads as locked.
    int getRoadmapPointType(RoadmapPoint* point);

    LevelManager() = default;
};
