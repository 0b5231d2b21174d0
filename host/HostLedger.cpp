// The ledger read from the key-value store and the database, as the game stores them.
#include "HostLedger.h"

#include <filesystem>
#include <set>
#include <sstream>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/ui/LevelManager.h"
#include "common/utils/CommonUtils.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "model/DatabaseResult.h"
#include "model/DatabaseRow.h"
#include "model/User.h"
#include "model/World.h"

namespace {

// The stored names, as the game writes them.
const char* const kWalletKey = "balance";
const char* const kEarnedSouvenirsKey = "earned_souvenirs";
// Both numbers count from 0, so the first deal of the first city is
// "roadmap_0_sublevel_point_0_stars".
const char* const kStarsKeyFormat = "roadmap_%d_sublevel_point_%d_stars";
const char* const kTypeKeyFormat = "roadmap_%d_sublevel_point_%d_type";
// The stored type of a deal that cannot be played yet; any other value counts as playable.
constexpr int kLocked = 0;

int starsOfEveryDeal() {
    const eng::KeyValueStore& store = eng::KeyValueStore::instance();
    int stars = 0;
    for (int point = 0; point < world::kCityCount; ++point) {
        for (int deal = 0; deal < world::kDealsPerCity; ++deal)
            stars += store.getInt(string_format(kStarsKeyFormat, point, deal));
    }
    return stars;
}

// 1 to 5: the first deal of a city is always there to play; a later one once it is no longer
// locked.
int furthestPlayableDeal(int point) {
    const eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // Searches from the last deal down, so the first one found is the furthest. With index 2 open
    // and 3 and 4 locked it returns 3. Index 0 is not looked up, as the first deal is the answer
    // when no later one is open.
    for (int index = world::kDealsPerCity - 1; index > 0; --index) {
        if (store.getInt(string_format(kTypeKeyFormat, point, index)) != kLocked)
            return index + 1;
    }
    return 1;
}

// The list is one string with its entries parted by white space. "a b a" gives three entries but
// two souvenirs, which is how a repeated award shows up.
void readSouvenirs(HostLedger& ledger) {
    std::istringstream entries(eng::KeyValueStore::instance().getString(kEarnedSouvenirsKey));
    std::set<std::string> distinct;
    for (std::string entry; entries >> entry;) {
        distinct.insert(entry);
        ++ledger.souvenirEntries;
    }
    ledger.souvenirs = static_cast<int>(distinct.size());
}

// Reads the first column of the first row, or gives 0 when the query returns no row.
int countOf(const char* sql) {
    DatabaseResult* result = DatabaseManager::getInstance()->executeQuery(sql);
    return result->count() > 0 ? result->rowAtIndex(0)->intForColumnAtIndex(0) : 0;
}

void readQueues(HostLedger& ledger) {
    ledger.queuedGames = countOf("SELECT count(*) FROM game_statistic");
    ledger.queuedSouvenirs = countOf("SELECT count(*) FROM gift");
    ledger.queuedCoinChanges = countOf("SELECT count(*) FROM balance_transaction");
    // These deals, like the daily gifts below, are also counted in queuedCoinChanges, so the three
    // numbers must not be added up.
    ledger.queuedDealsBought =
        countOf("SELECT count(*) FROM balance_transaction WHERE type = 'level_buy'");
    ledger.queuedDailyGifts =
        countOf("SELECT count(*) FROM balance_transaction WHERE type = 'daily_coins'");
    // A row holds the size of its change; the spending kinds take coins away.
    DatabaseResult* sum = DatabaseManager::getInstance()->executeQuery(
        "SELECT total(CASE WHEN type IN ('level_buy', 'undo_buy', 'hint_buy') THEN -amount "
        "ELSE amount END) FROM balance_transaction");
    // SQLite's total gives a floating-point number, 0.0 for an empty table, hence the read as a
    // double. A daily gift of 25 and a deal bought for 14 make 11.
    if (sum->count() > 0)
        ledger.queuedCoins = static_cast<long long>(sum->rowAtIndex(0)->doubleForColumnAtIndex(0));
}

// The error_code overload does not throw; a path that cannot be examined counts as having no file.
bool databaseFileExists() {
    std::error_code ignored;
    return std::filesystem::exists(eng::Files::instance().writablePath() + kDatabaseFileName,
                                   ignored);
}

}  // namespace

bool isWalletStored() {
    return eng::KeyValueStore::instance().hasKey(kWalletKey);
}

HostLedger readHostLedger() {
    HostLedger ledger;
    ledger.hasWallet = isWalletStored();
    // Guarded because reading the balance of a folder without a wallet would store one, and the
    // ledger must leave the folder as it found it.
    if (ledger.hasWallet)
        ledger.wallet = User::currentUser()->getBalance();
    ledger.point = LevelManager::getInstance()->getCurrentLevel();
    ledger.deal = furthestPlayableDeal(ledger.point);
    ledger.stars = starsOfEveryDeal();
    readSouvenirs(ledger);
    // Without the file, the price and all the queue fields keep their zeros.
    if (databaseFileExists()) {
        // The deal counts from 1 here, while complexityIndex takes it from 0.
        ledger.price = ShuffleManager::getInstance()->costForLevel(
            world::complexityIndex(ledger.point, ledger.deal - 1));
        readQueues(ledger);
    }
    return ledger;
}

// Queued coins always carry a sign: 120 prints as "+120", 0 as "+0", and -14 brings its own minus.
std::string describeHostLedger(const HostLedger& ledger) {
    std::ostringstream text;
    text << "wallet ";
    if (ledger.hasWallet)
        text << ledger.wallet;
    else
        text << "none";
    text << ", point " << ledger.point << ", deal " << ledger.deal << ", price " << ledger.price
         << ", stars " << ledger.stars << ", souvenirs " << ledger.souvenirs << " ("
         << ledger.souvenirEntries << " entries), queued games " << ledger.queuedGames
         << ", queued deals bought " << ledger.queuedDealsBought << ", queued coin changes "
         << ledger.queuedCoinChanges << ", queued coins " << (ledger.queuedCoins >= 0 ? "+" : "")
         << ledger.queuedCoins << ", queued daily gifts " << ledger.queuedDailyGifts
         << ", queued souvenirs " << ledger.queuedSouvenirs;
    return text.str();
}
