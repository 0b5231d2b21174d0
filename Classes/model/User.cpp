// The wallet over the enciphered store: loading, changing and logging the balance, and the
// chest and daily-gift timers.
#include "model/User.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include "common/manager/core/BalanceTransactionManager.h"
#include "common/manager/core/EconomyManager.h"
#include "common/manager/core/EncryptionManager.h"
#include "common/utils/CommonUtils.h"
#include "engine/base/Clock.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/KeyValueStore.h"
#include "model/BalanceTransaction.h"
#include "vexa/utils/NotificationUtils.h"

namespace {

const char* const kBalanceKey = "balance";
const char* const kLastPickTimestampKey = "lastPickTimestamp";
const char* const kLastDailyPickTimestampKey = "lastDailyPickTimestamp";
const char* const kLastDailyPickDayKey = "lastDailyPickDay";
const char* const kBalanceUpdateNotification = "onBalanceUpdate";

// The reminders keep fixed delays, whatever interval the server sets for the chest.
const char* const kChestReminder = "Chest unlocked! Ship is waiting for you!";
const int kChestReminderDelay = 1200;
const char* const kDailyReminder = "Daily coins gift is waiting for you!";
const int kDailyReminderDelay = 86400;

int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void storeBalance(int balance) {
    EncryptionManager::storeSecure(kBalanceKey, int_to_string(balance));
}

int now() {
    return static_cast<int>(getTimestampInSeconds());
}

bool onSameLocalDate(std::time_t first, std::time_t second) {
    const std::tm a = eng::Clock::localTime(first);
    const std::tm b = eng::Clock::localTime(second);
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

}  // namespace

User* User::currentUser() {
    User* user = eng::createAutoreleased<User>();
    if (user != nullptr) {
        user->update();
    }
    return user;
}

void User::update() {
    const int startCoins = EconomyManager::getStartCoinsCount();
    try {
        if (!EncryptionManager::getSecure(kBalanceKey).empty()) {
            // Read as every enciphered number is: its leading digits, held to the int range.
            balance_ = EncryptionManager::getSecureInt(kBalanceKey, startCoins);
            return;
        }
    } catch (const std::exception&) {
        // Out of memory while reading: treated as a wallet without a balance.
    }
    balance_ = startCoins;
    storeBalance(balance_);
}

void User::updateBalance(int delta, BalanceUpdateType type) {
    update();
    balance_ = clampToInt(static_cast<long long>(balance_) + delta);
    storeBalance(balance_);

    const int time = now();
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    if (type == BalanceUpdateType::Pick) {
        store.setInt(kLastPickTimestampKey, time);
        store.flush();
        NotificationUtils::scheduleNotification(kChestReminder, kChestReminderDelay);
    } else if (type == BalanceUpdateType::DailyCoins) {
        store.setInt(kLastDailyPickTimestampKey, time);
        store.setInt(kLastDailyPickDayKey, getDay());
        store.flush();
        NotificationUtils::scheduleNotification(kDailyReminder, kDailyReminderDelay);
    }

    BalanceTransactionManager::getInstance()->addTransaction(BalanceTransaction::create(
        clampToInt(std::llabs(delta)), time, balanceUpdateTypeText(type)));
    eng::NotificationCenter::instance().postNotification(kBalanceUpdateNotification);
}

bool User::canPick() const {
    return timeRemainingToPick() < 0;
}

int User::timeRemainingToPick() const {
    // In 64 bits: stored times and the server's interval are outside values.
    return clampToInt(static_cast<long long>(EconomyManager::getCoinPickupInterval()) +
                      lastPickTimestamp() - now());
}

bool User::canDailyPick() const {
    // The date, not the day of the year alone: day 4 of one year is not day 4 of the next, and
    // a player who never took the gift may take it on 1 January.
    const int last = lastDailyPickTimestamp();
    const int today = now();
    return last < today && !onSameLocalDate(last, today);
}

int User::lastPickTimestamp() const {
    return eng::KeyValueStore::instance().getInt(kLastPickTimestampKey);
}

int User::lastDailyPickTimestamp() const {
    return eng::KeyValueStore::instance().getInt(kLastDailyPickTimestampKey);
}

int User::lastDailyPickDay() const {
    return eng::KeyValueStore::instance().getInt(kLastDailyPickDayKey);
}
