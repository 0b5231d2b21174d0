// The souvenir list, the earned-souvenir entries, the country shelves and the gift log upload.
#include "common/manager/core/GiftManager.h"

#include <string>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/QueueUpload.h"
#include "common/manager/ui/LevelManager.h"
#include "common/utils/CommonUtils.h"
#include "common/utils/ProgramCheck.h"
#include "engine/platform/KeyValueStore.h"
#include "model/DatabaseResult.h"
#include "model/DatabaseRow.h"
#include "model/Gift.h"
#include "model/SouvenirInfo.h"
#include "model/World.h"

namespace {

// Records earned souvenirs in two places and builds the lists that show them. addGift writes both
// a `gift` row and an entry in the key-value text; isGiftEarned reads only the text, so emptying
// the table after an upload takes no souvenir off a shelf. Shelf gifts are built afresh from the
// fixed list in _souvenirs, while fetchGiftsFromDB builds them from the logged rows, whose ids the
// upload later needs for deletion.
const char* const kEarnedSouvenirsKey = "earned_souvenirs";

// "1.3" for point 7: the country digit, a dot and the 1-based city digit.
std::string earnedEntry(int point) {
    // Both numbers are single digits (0 to 4 and 1 to 5), so no entry can be part of another and
    // isGiftEarned may use a plain substring search.
    return string_format("%d.%d", world::countryOf(point), world::placeInCountry(point) + 1);
}

// A text column of a `gift` row; "" if the table lacks it.
std::string columnText(const DatabaseRow* row, const char* name) {
    const char* text = row->stringForColumn(name);
    return text != nullptr ? text : "";
}

Gift* souvenirGift(int point) {
    SouvenirInfo* info = GiftManager::getSouvenirInfo(point);
    return Gift::create(point, info->getLabel(), info->getImageUrl(), -1);
}

}  // namespace

GiftManager* GiftManager::getInstance() {
    static GiftManager* instance = nullptr;
    if (instance == nullptr) {
        instance = new GiftManager();
        instance->init();
    }
    return instance;
}

bool GiftManager::init() {
    for (int point = 0; point < world::kCityCount; ++point) {
        const world::City& city = world::city(point);
        SouvenirInfo* info = SouvenirInfo::create(city.souvenirLabel, city.souvenirPicture);
        // The vector holds bare pointers, so this reference keeps the info alive until the
        // destructor releases it. A point is used directly as an index, so init() must run once
        // and push in point order.
        info->retain();
        _souvenirs.push_back(info);
    }
    return true;
}

GiftManager::~GiftManager() {
    for (SouvenirInfo* info : _souvenirs) {
        info->release();
    }
}

SouvenirInfo* GiftManager::getSouvenirInfo(int p) {
    return getInstance()->getSouvenirInfoForLevel(p);
}

SouvenirInfo* GiftManager::getSouvenirInfoForLevel(int level) {
    // The negative test has to come before the cast to size_t below, which would turn -1 into a
    // huge index.
    if (level < 0 || level >= static_cast<int>(_souvenirs.size())) {
        failProgramCheck("level >= 0 && level < this->_souvenirs.size()",
                         "common/manager/core/GiftManager", __func__, __LINE__);
    }
    return _souvenirs[static_cast<std::size_t>(level)];
}

bool GiftManager::isGiftEarned(int p) {
    const std::string earned = eng::KeyValueStore::instance().getString(kEarnedSouvenirsKey);
    return earned.find(earnedEntry(p)) != std::string::npos;
}

void GiftManager::addGift(Gift* gift) {
    if (gift == nullptr) {
        return;
    }
    // The result is not looked at, so the entry below is written even when the insert fails. The
    // values must stay in the order of the column list.
    DatabaseManager::getInstance()->executeQuery(
        "INSERT INTO gift (image_url, level, label) VALUES (?, ?, ?)",
        {gift->getImageUrl(), gift->getLevel(), gift->getLabel()});

    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setString(kEarnedSouvenirsKey,
                    store.getString(kEarnedSouvenirsKey) + " " + earnedEntry(gift->getLevel()));
    store.flush();
}

std::vector<Gift*> GiftManager::getGiftsForCountry(int c) {
    const int current = LevelManager::getInstance()->getCurrentLevel();
    const int currentCountry = world::countryOf(current);
    int slots = 0;
    // Without this range test c = -1 would count as a country already left and ask for points -5
    // to -1. With the current point at 12, c = 1 gives 5 slots, c = 2 gives 2 (points 10 and 11)
    // and c = 3 gives none.
    if (c >= 0 && c < world::kCountryCount) {
        if (c < currentCountry) {
            slots = world::kCitiesPerCountry;
        } else if (c == currentCountry) {
            slots = world::placeInCountry(current);
        }
    }
    std::vector<Gift*> gifts;
    for (int i = 0; i < slots; ++i) {
        const int point = c * world::kCitiesPerCountry + i;
        // The null keeps later souvenirs in place, since a slot's index is the city's place in its
        // country.
        gifts.push_back(isGiftEarned(point) ? souvenirGift(point) : nullptr);
    }
    return gifts;
}

std::vector<Gift*> GiftManager::getGifts() {
    std::vector<Gift*> gifts;
    const int current = LevelManager::getInstance()->getCurrentLevel();
    // The current point itself is left out: at 3 the list holds points 0, 1 and 2. A current level
    // above 25 would stop the program in getSouvenirInfo.
    for (int point = 0; point < current; ++point) {
        gifts.push_back(souvenirGift(point));
    }
    return gifts;
}

std::vector<Gift*> GiftManager::fetchGiftsFromDB() {
    DatabaseResult* result =
        DatabaseManager::getInstance()->executeQuery("SELECT * FROM gift ORDER BY id ASC");
    std::vector<Gift*> gifts;
    for (DatabaseRow* row : result->getRows()) {
        gifts.push_back(Gift::create(row->intForColumn("level"), columnText(row, "label"),
                                     columnText(row, "image_url"), row->intForColumn("id")));
    }
    return gifts;
}

void GiftManager::deleteGifts(std::vector<int> ids) {
    DatabaseManager::getInstance()->deleteRowsWithIds("gift", ids);
}

void GiftManager::dispatchGiftsToRemote(const std::function<void(bool)>& callback) {
    uploadQueuedRecords(
        "/save_gift_log", fetchGiftsFromDB(), &Gift::getID,
        [](const std::vector<int>& sent) { GiftManager::getInstance()->deleteGifts(sent); },
        callback);
}
