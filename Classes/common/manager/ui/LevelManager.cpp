// The stored progress of the voyage: current point and deal, city and sub-level writes, point
// records, and the names of the cities and countries.
#include "common/manager/ui/LevelManager.h"

#include <algorithm>
#include <vector>

#include "common/manager/core/ShuffleManager.h"
#include "common/utils/CommonUtils.h"
#include "common/utils/ProgramCheck.h"
#include "engine/base/RefVector.h"
#include "engine/platform/KeyValueStore.h"
#include "model/RoadmapPoint.h"
#include "model/RoadmapSubLevel.h"

// The header's extern declaration makes this name visible to other files; a const at namespace
// scope would otherwise be local to this one.
const char* const kCurrentLevelStorageKey = "currentLevel";

namespace {

constexpr std::array<const char*, world::kCityCount> cityNames() {
    std::array<const char*, world::kCityCount> names{};
    for (int point = 0; point < world::kCityCount; ++point) {
        names[static_cast<std::size_t>(point)] = world::city(point).name;
    }
    return names;
}

const char* const kNewPointAvailableKey = "new_point_is_available";
// Stars a point shows for the sum of its sub-levels' stars (0 to 15).
const int kTwoStarSum = 11;
// The sum reaches 15 only when all five deals have three stars, 5 * 3.
const int kThreeStarSum = 15;
const int kMostStars = 3;

LevelManager* instance = nullptr;

// The key formats here and below are the save format: change one and the progress stored under the
// old name reads as 0. Sub-level 3 of point 2 has its type under
// "roadmap_2_sublevel_point_3_type".
std::string pointKey(int point) {
    return string_format("roadmap_point_%d", point);
}

std::string subLevelTypeKey(int point, int subLevel) {
    return string_format("roadmap_%d_sublevel_point_%d_type", point, subLevel);
}

std::string subLevelStarsKey(int point, int subLevel) {
    return string_format("roadmap_%d_sublevel_point_%d_stars", point, subLevel);
}

// updateSubLevel writes this entry, but readRoadmapPoint takes the price from the price table
// instead.
std::string subLevelPriceKey(int point, int subLevel) {
    return string_format("roadmap_%d_sublevel_point_%d_price", point, subLevel);
}

// The store is a file a player can edit: a value out of range reads as the nearest valid one,
// so that no index or sum built from it leaves the voyage or overflows.
int storedInRange(const std::string& key, int lowest, int highest) {
    // An absent entry reads as 0, which lies inside each range used here; stored stars of 7 read
    // as 3 and of -2 as 0.
    return std::clamp(eng::KeyValueStore::instance().getInt(key), lowest, highest);
}

int storedPointType(int point) {
    return storedInRange(pointKey(point), static_cast<int>(PointType::Locked),
                         static_cast<int>(PointType::Open));
}

int storedSubLevelType(int point, int subLevel) {
    return storedInRange(subLevelTypeKey(point, subLevel), static_cast<int>(SubLevelType::Locked),
                         static_cast<int>(SubLevelType::Open));
}

int storedStars(int point, int subLevel) {
    return storedInRange(subLevelStarsKey(point, subLevel), 0, kMostStars);
}

int toInt(PointType type) {
    return static_cast<int>(type);
}

int toInt(SubLevelType type) {
    return static_cast<int>(type);
}

// The result is never 0: a city with no stars at all still shows one. A sum of 10 gives 1, 11 to
// 14 give 2, and 15 gives 3.
int pointStars(int subLevelStarSum) {
    if (subLevelStarSum >= kThreeStarSum) {
        return 3;
    }
    return subLevelStarSum >= kTwoStarSum ? 2 : 1;
}

// The point's five sub-level records, made the first time; later reads refill the same ones.
eng::RefVector<RoadmapSubLevel>* subLevelsOf(RoadmapPoint* point) {
    // Refilling the same objects keeps pointers to a point's sub-levels good across a refresh.
    if (point->getSubLevels() == nullptr) {
        auto* subLevels = new eng::RefVector<RoadmapSubLevel>();
        for (int i = 0; i < world::kDealsPerCity; ++i) {
            auto* subLevel = new RoadmapSubLevel(i, SubLevelType::Locked, 0, 0);
            subLevels->pushBack(subLevel);
            subLevel->release();  // the vector holds it
        }
        point->setSubLevels(subLevels);
    }
    return point->getSubLevels();
}

// Fills the point of level 0 to 24 from the store; `prices` holds the price of each complexity
// index, element n - 1 for index n.
void readRoadmapPoint(RoadmapPoint* point, const std::vector<int>& prices) {
    const int level = point->getLevel();
    eng::RefVector<RoadmapSubLevel>* subLevels = subLevelsOf(point);
    int starSum = 0;
    // The second bound covers a point that came with a shorter list of its own.
    for (int i = 0; i < world::kDealsPerCity && i < static_cast<int>(subLevels->size()); ++i) {
        RoadmapSubLevel* subLevel = subLevels->at(static_cast<std::size_t>(i));
        int type = storedSubLevelType(level, i);
        // The opening is made in the record only, not in the store. getCurrentSubLevel reads the
        // store, so it does not see this deal as open.
        if (level == 0 && i == 0 && type == toInt(SubLevelType::Locked)) {
            type = toInt(SubLevelType::Open);  // the very first deal is always open
        }
        subLevel->index = i;
        subLevel->type = static_cast<SubLevelType>(type);
        subLevel->stars = storedStars(level, i);
        // Complexity indices start at 1, hence the - 1: sub-level 3 of point 2 has index 2 * 5 + 3
        // + 1 = 14 and its price in element 13. The table must reach the last deal, index 125.
        subLevel->price = prices[static_cast<std::size_t>(world::complexityIndex(level, i) - 1)];
        starSum += subLevel->stars;
    }
    point->setType(static_cast<PointType>(storedPointType(level)));
    point->setStars(pointStars(starSum));
}

}  // namespace

// Made at compile time, so that it is complete before any code runs.
constexpr std::array<const char*, world::kCityCount> roadmapNames = cityNames();

namespace {

// A record of the point before the stored progress is read into it.
RoadmapPoint* emptyRecord(int point) {
    // One star matches what pointStars gives for a sum of 0.
    return new RoadmapPoint(point, roadmapNames[static_cast<std::size_t>(point)], PointType::Locked,
                            1);
}

}  // namespace

LevelManager* LevelManager::getInstance() {
    if (instance == nullptr) {
        instance = new LevelManager();
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        // While the current point is 0, each new manager stores point 0 as open again. Once
        // setLevelComplete has moved the current point on, this is skipped, so the completed mark
        // of point 0 is kept.
        if (store.getInt(kCurrentLevelStorageKey) == 0) {
            store.setInt(pointKey(0), toInt(PointType::Open));
        }
    }
    return instance;
}

void LevelManager::destroyInstance() {
    // Only the object goes; the progress stays in the key-value store for the next manager to
    // read.
    eng::releaseIfSet(instance);
    instance = nullptr;
}

int LevelManager::nearestPoint(int point) {
    return std::clamp(point, 0, world::kCityCount - 1);
}

int LevelManager::getCurrentLevel() const {
    return storedInRange(kCurrentLevelStorageKey, 0, world::kCityCount - 1);
}

int LevelManager::getCurrentSubLevel() const {
    const int point = getCurrentLevel();
    // Sub-level 1 is the fallback when the loop finds nothing open.
    int best = 1;
    for (int i = 0; i < world::kDealsPerCity; ++i) {
        // There is no break, so the last open sub-level wins: with 0 and 2 open in point 3, best
        // is 2 and the result is 3 * 5 + 2 + 1 = 18.
        if (storedSubLevelType(point, i) == toInt(SubLevelType::Open)) {
            best = i;
        }
    }
    return world::complexityIndex(point, best);
}

std::string LevelManager::getCountryNameByLevel(int country) {
    // The check comes before the table is read, so a bad number stops the program here instead of
    // reaching world::country.
    if (country < 0 || country >= world::kCountryCount) {
        failProgramCheck("countryLevel < countries.size()", "common/manager/ui/LevelManager",
                         __func__, __LINE__);
    }
    return world::country(country).name;
}

std::string LevelManager::getCurrentCountryName() {
    return getCountryNameByLevel(world::countryOf(getCurrentLevel()));
}

std::string LevelManager::getCityNameForIndex(int point) {
    if (!world::isCity(point)) {
        return "";
    }
    return roadmapNames[static_cast<std::size_t>(point)];
}

void LevelManager::setLevelComplete(int point) {
    // Without this, replaying an old city would pull the current point back to the one after it.
    // The current point itself passes, and so does the last city each time it is finished again.
    if (point < getCurrentLevel()) {
        return;
    }
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setInt(pointKey(point), toInt(PointType::Completed));
    const int next = point + 1;
    if (next < world::kCityCount) {
        // Finishing point 4 makes 5 current, opens city 5 and its first deal, and raises the flag.
        // These writes and the completed mark share the one flush at the end.
        store.setInt(kCurrentLevelStorageKey, next);
        store.setInt(pointKey(next), toInt(PointType::Open));
        store.setInt(subLevelTypeKey(next, 0), toInt(SubLevelType::Open));
        store.setBool(kNewPointAvailableKey, true);
    }
    store.flush();
}

void LevelManager::updateSubLevel(RoadmapSubLevel* subLevel, int point) {
    if (subLevel == nullptr) {
        return;
    }
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    const int index = subLevel->index;
    store.setInt(subLevelTypeKey(point, index), toInt(subLevel->type));
    store.setInt(subLevelStarsKey(point, index), subLevel->stars);
    store.setInt(subLevelPriceKey(point, index), subLevel->price);
    const int next = index + 1;
    // The next deal is opened only from locked, so replaying a deal never turns a later one that
    // is already passed back to open. The last deal, index 4, has no next here; opening the next
    // city is left to setLevelComplete.
    if (next < world::kDealsPerCity && subLevel->type != SubLevelType::Locked &&
        storedSubLevelType(point, next) == toInt(SubLevelType::Locked)) {
        store.setInt(subLevelTypeKey(point, next), toInt(SubLevelType::Open));
    }
    store.flush();
}

void LevelManager::updateRoadmapPointType(RoadmapPoint* point) {
    if (point == nullptr) {
        return;
    }
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // The level goes into the key unchecked, so the caller must pass a point of the voyage.
    store.setInt(pointKey(point->getLevel()), toInt(point->getType()));
    store.flush();
}

RoadmapPoint* LevelManager::roadmapPointForLevel(int point) {
    if (!world::isCity(point)) {
        return nullptr;
    }
    RoadmapPoint* record = emptyRecord(point);
    // The record starts as a locked placeholder and gets its real type, stars and sub-levels here.
    refreshRoadmapPoints({record});
    return record;
}

std::vector<RoadmapPoint*> LevelManager::roadmapPoints() {
    std::vector<RoadmapPoint*> records;
    for (int point = 0; point < world::kCityCount; ++point) {
        records.push_back(emptyRecord(point));
    }
    // All records are filled in one call because each call of refreshRoadmapPoints fetches the
    // price table anew.
    refreshRoadmapPoints(records);
    return records;
}

void LevelManager::refreshRoadmapPoints(const std::vector<RoadmapPoint*>& points) {
    // Prices for all deals are fetched even for a single record, since readRoadmapPoint looks them
    // up by the index counted over the whole voyage.
    const std::vector<int> prices =
        ShuffleManager::getInstance()->costsForLevels(world::kDealCount);
    for (RoadmapPoint* point : points) {
        // The level check keeps the price lookup inside the table; null entries are passed over.
        if (point != nullptr && world::isCity(point->getLevel())) {
            readRoadmapPoint(point, prices);
        }
    }
}

int LevelManager::getRoadmapPointType(RoadmapPoint* point) {
    if (point == nullptr) {
        return toInt(PointType::Locked);
    }
    // Point 1 is unlocked by completing point 0, so until then the first city reads as open
    // whatever its own entry says. The answer comes from the store, not from the type held in the
    // record, which may be older.
    if (point->getLevel() == 0 && storedPointType(1) == toInt(PointType::Locked)) {
        return toInt(PointType::Open);
    }
    return storedPointType(point->getLevel());
}
