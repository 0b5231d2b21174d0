// Deal catalogue and level prices: stored in the database, replaced from the backend.
#include "common/manager/core/ShuffleManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/EncryptionManager.h"
#include "common/manager/core/RequestManager.h"
#include "common/manager/core/StatisticsManager.h"
#include "common/manager/ui/LevelManager.h"
#include "common/utils/CommonUtils.h"
#include "common/utils/ReplyUtils.h"
#include "model/DatabaseResult.h"
#include "model/DatabaseRow.h"
#include "model/LevelCost.h"
#include "model/Shuffle.h"

namespace {

// Answers deal and price queries from two database tables and refills those tables from backend
// data. New data is checked through its whole depth first, then turned into rows in memory, and
// only then written by replaceTable, so malformed input never reaches a table. Reads go the other
// way: a level's price row gives a minimum complexity, the player's estimate can raise it, and the
// result selects the deals among which one is drawn. Two random sources are at work, rand() for
// the complexity and the shared Mersenne Twister for the deal.
const char* const kLevelWinCoefficientKey = "levelWinCoefficient";

using Rows = std::vector<std::vector<eng::Variant>>;

// Deletes every row of `table` and inserts `rows` with `insertSql`, all in one transaction, so
// a failure or a crash midway keeps the old table whole.
bool replaceTable(const char* table, const char* insertSql, const Rows& rows) {
    DatabaseManager* db = DatabaseManager::getInstance();
    // An SQL parameter can stand for a value but not for a table name, so the name is formatted
    // into the text and must be a constant of the code, as both callers pass.
    const std::string deleteSql = string_format("DELETE FROM %s", table);
    return db->runInTransaction([&] {
        if (db->executeQuery(deleteSql.c_str())->getErrorCode() != 0) {
            return false;
        }
        // The first row refused ends the work with false. Empty `rows` skip the loop and commit
        // the deletion alone, which leaves the table empty.
        for (const std::vector<eng::Variant>& row : rows) {
            if (db->executeQuery(insertSql, row)->getErrorCode() != 0) {
                return false;
            }
        }
        return true;
    });
}

// A random deal among the rows of `sql` with its parameters.
Shuffle* randomShuffle(const char* sql, const std::vector<eng::Variant>& parameters) {
    const std::vector<DatabaseRow*> rows =
        DatabaseManager::getInstance()->executeQuery(sql, parameters)->getRows();
    // An empty result makes select_randomly return the end iterator, which must be tested before
    // it is dereferenced.
    const auto chosen = select_randomly(rows.begin(), rows.end());
    return chosen != rows.end() ? Shuffle::create(*chosen) : nullptr;
}

// The price row of one complexity index, or null when the table has none, a case both callers turn
// into 0.
LevelCost* levelCostFor(int level) {
    DatabaseResult* result = DatabaseManager::getInstance()->executeQuery(
        "SELECT * FROM level_cost WHERE level = ?", {level});
    return result->count() > 0 ? LevelCost::create(result->rowAtIndex(0)) : nullptr;
}

bool isPatternEntry(const eng::Variant& entry) {
    int id = 0;
    const eng::VariantMap& members = entry.asMap();
    // The type is tested first, so members are looked up only in a map. The number read into `id`
    // is dropped; just the success of reading it counts.
    return entry.type() == eng::VariantType::Map && readIntMember(members, "id", id) &&
           hasMemberOfType(members, "pattern", eng::VariantType::String);
}

bool isComplexityGroup(const eng::Variant& group) {
    int complexity = 0;
    const eng::VariantMap& members = group.asMap();
    // These tests must precede the `at` below, which throws for a missing key. An empty "patterns"
    // array passes, as all_of is true for an empty range.
    if (group.type() != eng::VariantType::Map ||
        !readIntMember(members, "complexity", complexity) ||
        !hasMemberOfType(members, "patterns", eng::VariantType::Array)) {
        return false;
    }
    const eng::VariantList& patterns = members.at("patterns").asList();
    return std::all_of(patterns.begin(), patterns.end(), isPatternEntry);
}

// Every member the catalogue reply must have, of its kind, with at least one group.
bool isCatalogueReply(const eng::VariantMap& reply) {
    if (!hasMemberOfType(reply, "shuffles", eng::VariantType::Array)) {
        return false;
    }
    const eng::VariantList& groups = reply.at("shuffles").asList();
    // Emptiness needs its own test because all_of accepts an empty array, and a catalogue without
    // groups would wipe the stored deals.
    return !groups.empty() && std::all_of(groups.begin(), groups.end(), isComplexityGroup);
}

bool isLevelPreference(const eng::Variant& element) {
    int number = 0;
    const eng::VariantMap& members = element.asMap();
    return element.type() == eng::VariantType::Map && readIntMember(members, "cost", number) &&
           readIntMember(members, "min_complexity", number);
}

// A float coefficient as an int, truncated toward zero and held to the int range.
int truncatedCoefficient(float coefficient) {
    // Examples: 2.9 gives 2, -2.9 gives -2 and 1e20 gives 2147483647. The work is done in double,
    // which holds both int limits exactly, while a float would round the upper one to 2147483648.
    const double value = std::trunc(static_cast<double>(coefficient));
    // NaN compares false with everything, so clamp would pass it through, and converting it to int
    // is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp<double>(value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

}  // namespace

// Returned by reference so that every draw advances the same engine; a copy would repeat numbers.
std::mt19937& randomSelectionGenerator() {
    static std::mt19937 generator{std::random_device{"default"}()};
    return generator;
}

ShuffleManager* ShuffleManager::getInstance() {
    static ShuffleManager* const instance = [] {
        ShuffleManager* manager = new ShuffleManager();
        manager->init();
        return manager;
    }();
    return instance;
}

Shuffle* ShuffleManager::fetchShuffleByEstimatedComplexity(int level) {
    return fetchShuffleByComplexity(wantedComplexity(level));
}

Shuffle* ShuffleManager::fetchPlayableShuffleByEstimatedComplexity(int level) {
    // Drawn once and kept: a second call could roll another complexity, and the exact search and
    // the nearest search would then aim at different targets.
    const int wanted = wantedComplexity(level);
    // One random deal is tried first. If it is not playable, the sorted query starts again at
    // distance 0, so other playable deals of the wanted complexity still get their chance.
    Shuffle* exact = fetchShuffleByComplexity(wanted);
    if (exact != nullptr && exact->isPlayable()) {
        return exact;
    }
    // Nearest first, the lower complexity first among equally near ones.
    const std::vector<DatabaseRow*> rows =
        DatabaseManager::getInstance()
            ->executeQuery("SELECT * FROM shuffle ORDER BY abs(complexity - ?), complexity",
                           {wanted})
            ->getRows();
    std::vector<Shuffle*> nearest;
    for (DatabaseRow* row : rows) {
        Shuffle* candidate = Shuffle::create(row);
        // The sort keeps rows of one complexity together, so the first row of another complexity
        // after a playable find ends the search. With 3 wanted and playable deals only at 2 and 4,
        // all of the 2s are collected and the first 4 stops the loop.
        if (!nearest.empty() && candidate->getComplexity() != nearest.front()->getComplexity()) {
            break;
        }
        if (candidate->isPlayable()) {
            nearest.push_back(candidate);
        }
    }
    const auto chosen = select_randomly(nearest.begin(), nearest.end());
    return chosen != nearest.end() ? *chosen : nullptr;
}

int ShuffleManager::wantedComplexity(int level) {
    const int estimated = StatisticsManager::getInstance()->getEstimatedComplexity();
    // The level sets a floor and the estimate may exceed it: an estimate of 5 beats a floor of 4,
    // while an estimate of 1 yields to a floor of 3.
    return std::max(estimated, minComplexityForLevel(level));
}

Shuffle* ShuffleManager::fetchShuffleByComplexity(int complexity) {
    return randomShuffle("SELECT * FROM shuffle WHERE complexity = ?", {complexity});
}

Shuffle* ShuffleManager::fetchShuffleById(int id) {
    DatabaseResult* result =
        DatabaseManager::getInstance()->executeQuery("SELECT * FROM shuffle WHERE id = ?", {id});
    return result->count() > 0 ? Shuffle::create(result->rowAtIndex(0)) : nullptr;
}

Shuffle* ShuffleManager::fetchShuffleByLevel(int level) {
    // The index is bound twice, once for each placeholder. A row whose bounds are NULL satisfies
    // neither comparison.
    return randomShuffle("SELECT * FROM shuffle WHERE level_from <= ? AND level_to >= ?",
                         {level, level});
}

int ShuffleManager::minComplexityForLevel(int level) {
    LevelCost* cost = levelCostFor(level);
    // Without a price row the floor is 0, which leaves the choice to the estimate in
    // wantedComplexity.
    return cost != nullptr ? getRandomizedComplexity(cost->getMinComplexity()) : 0;
}

int ShuffleManager::getRandomizedComplexity(int complexity) {
    // Where a second draw follows, it is taken modulo 9 to split the remaining 90% into whole
    // tenths. For 3, the first draw gives 1 in 10%, then 2/9 of 90% is 20% for 3 and 7/9 is 70%
    // for 2. For 4, 4/9 of 90% is 40% for 4 and 5/9 is 50% for 3. No case returns more than it was
    // given.
    switch (complexity) {
        case 2:
            return std::rand() % 10 > 7 ? 1 : 2;
        case 3:
            if (std::rand() % 10 < 1) {
                return 1;
            }
            return std::rand() % 9 < 2 ? 3 : 2;
        case 4:
            if (std::rand() % 10 > 0) {
                return std::rand() % 9 < 4 ? 4 : 3;
            }
            return 2;
        default:
            return complexity;
    }
}

int ShuffleManager::costForLevel(int level) {
    // The comparison is strict, so the current sub-level itself still has its price;
    // costForCurrentLevel depends on that.
    if (level < LevelManager::getInstance()->getCurrentSubLevel()) {
        return 0;
    }
    LevelCost* cost = levelCostFor(level);
    return cost != nullptr ? cost->getCost() : 0;
}

int ShuffleManager::costForCurrentLevel() {
    return getInstance()->costForLevel(LevelManager::getInstance()->getCurrentSubLevel());
}

std::vector<int> ShuffleManager::costsForLevels(int count) {
    // Raising a negative count to 0 keeps the conversion to an unsigned size from producing a huge
    // vector.
    std::vector<int> costs(static_cast<std::size_t>(std::max(count, 0)), 0);
    // A price of 0 is a valid value, so a separate flag records which elements a row has already
    // set.
    std::vector<bool> read(costs.size(), false);
    const int current = LevelManager::getInstance()->getCurrentSubLevel();
    const std::vector<DatabaseRow*> rows = DatabaseManager::getInstance()
                                               ->executeQuery("SELECT level, cost FROM level_cost")
                                               ->getRows();
    for (DatabaseRow* row : rows) {
        const int level = row->intForColumn("level");
        // The lower bound of at least 1 also keeps `level - 1` from going negative. With count 5
        // and current 3, rows 3 to 5 fill elements 2 to 4, and elements 0 and 1 stay 0.
        if (level < std::max(current, 1) || level > count) {
            continue;  // passed, so free, or beyond what was asked
        }
        const auto index = static_cast<std::size_t>(level - 1);
        if (!read[index]) {  // the first row of an index prices it, as in costForLevel
            costs[index] = row->intForColumn("cost");
            read[index] = true;
        }
    }
    return costs;
}

int ShuffleManager::getLevelWinCoefficient() {
    // Read as a float: the stored text is a float's, which large values write with an exponent.
    return truncatedCoefficient(EncryptionManager::getSecureFloat(kLevelWinCoefficientKey, 1.0f));
}

void ShuffleManager::updateLevelWinCoefficient(float coefficient) {
    // The fraction is stored too; truncation happens only on reading.
    EncryptionManager::storeSecure(kLevelWinCoefficientKey, float_to_string(coefficient));
}

void ShuffleManager::updateLevelCosts(const eng::VariantList& list) {
    // The empty list is tested apart because isLevelCostList accepts it, and replacing with no
    // rows would clear every price.
    if (list.empty() || !isLevelCostList(list)) {
        return;
    }
    Rows rows;
    for (std::size_t i = 0; i < list.size(); ++i) {
        LevelCost* cost = LevelCost::create(list[i].asMap());
        // The level comes from the position in the list, so the order of the elements decides what
        // they price: the first prices index 1, the fifth index 5.
        cost->setLevel(static_cast<int>(i) + 1);
        rows.push_back({cost->getLevel(), cost->getCost(), cost->getMinComplexity()});
    }
    replaceTable("level_cost",
                 "INSERT INTO level_cost (level, cost, min_complexity) VALUES (?, ?, ?)", rows);
}

bool ShuffleManager::isLevelCostList(const eng::VariantList& list) {
    return std::all_of(list.begin(), list.end(), isLevelPreference);
}

void ShuffleManager::updateFromRemote(const std::function<void(bool)>& callback) {
    const std::string body;
    // The handler holds its own copy of the callback, since the reply may arrive after the
    // caller's function object is gone.
    RequestManager::getInstance()->jsonRequest(
        "/shuffles_per_complexity", RequestMethod::GET, body,
        [callback](const eng::VariantMap* reply, int code) {
            // The order matters: null is ruled out before the reply is dereferenced, and its shape
            // is checked before `at` reads "shuffles".
            if (reply == nullptr || !isGoodReply(code, *reply) || !isCatalogueReply(*reply)) {
                if (callback) {
                    callback(false);
                }
                return;
            }
            // From here updateWithShuffles reports the outcome, so the callback runs once on
            // either path.
            ShuffleManager::getInstance()->updateWithShuffles(reply->at("shuffles").asList(),
                                                              callback);
        });
}

void ShuffleManager::updateWithShuffles(const eng::VariantList& list,
                                        const std::function<void(bool)>& callback) {
    Rows rows;
    for (const eng::Variant& group : list) {
        for (Shuffle* shuffle : unpackShuffles(group.asMap())) {
            // The values must follow the column order of the INSERT below.
            rows.push_back({shuffle->getId(), shuffle->getComplexity(), shuffle->getPattern()});
        }
    }
    const bool replaced = replaceTable(
        "shuffle", "INSERT INTO shuffle (id, complexity, pattern) VALUES (?, ?, ?)", rows);
    // Called after the transaction has ended, so on success a callback that fetches a deal already
    // reads the new catalogue.
    if (callback) {
        callback(replaced);
    }
}

std::vector<Shuffle*> ShuffleManager::unpackShuffles(const eng::VariantMap& object) {
    int complexity = 0;
    readIntMember(object, "complexity", complexity);
    std::vector<Shuffle*> shuffles;
    // Missing members are tolerated here as well: no "patterns" gives no deals, and an entry
    // without "pattern" gives a deal with an empty one.
    const eng::Variant* patterns = findMember(object, "patterns");
    if (patterns == nullptr) {
        return shuffles;
    }
    for (const eng::Variant& entry : patterns->asList()) {
        const eng::VariantMap& members = entry.asMap();
        int id = 0;
        readIntMember(members, "id", id);
        const eng::Variant* pattern = findMember(members, "pattern");
        shuffles.push_back(
            Shuffle::create(id, pattern != nullptr ? pattern->asString().c_str() : "", complexity));
    }
    return shuffles;
}
