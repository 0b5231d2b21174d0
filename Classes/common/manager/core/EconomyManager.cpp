// Economy values through the enciphered store, and the two prices derived from them.
#include "common/manager/core/EconomyManager.h"

#include <climits>
#include <cmath>

#include "common/manager/core/EncryptionManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/utils/CommonUtils.h"

namespace {

const char* const kCoinPickupIntervalKey = "coinPickupInterval";
const char* const kStartCoinsCountKey = "startCoinsCount";
const char* const kUndoCoefficientKey = "undoCoefficient";
const char* const kPickCoinsCountKey = "pickCoinsCount";
const char* const kDailyCoinsCoefficientKey = "dailyCoinsCoefficient";
const char* const kRewardedVideoCoinsCountKey = "rewardedVideoCoinsCount";

// What the getters give when the read fails for lack of memory.
const int kIntFallback = 1;
const float kFloatFallback = 1.0f;

// The coefficient times the current deal's price. The coefficient comes from the server, so
// a product outside the int range (or not a number) must not reach a plain conversion, whose
// result would be undefined.
int priceFromCurrentDeal(float coefficient) {
    const float product = coefficient * static_cast<float>(ShuffleManager::costForCurrentLevel());
    if (std::isnan(product)) {
        return 0;
    }
    if (product >= static_cast<float>(INT_MAX)) {
        return INT_MAX;
    }
    if (product <= static_cast<float>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(product);
}

}  // namespace

void EconomyManager::setCoinPickupInterval(int seconds) {
    EncryptionManager::storeSecure(kCoinPickupIntervalKey, int_to_string(seconds));
}

void EconomyManager::setStartCoinsCount(int coins) {
    EncryptionManager::storeSecure(kStartCoinsCountKey, int_to_string(coins));
}

void EconomyManager::setUndoCoefficient(float coefficient) {
    EncryptionManager::storeSecure(kUndoCoefficientKey, float_to_string(coefficient));
}

void EconomyManager::setPickCoinsCount(float coins) {
    EncryptionManager::storeSecure(kPickCoinsCountKey, float_to_string(coins));
}

void EconomyManager::setDailyCoinsCoefficient(float coefficient) {
    EncryptionManager::storeSecure(kDailyCoinsCoefficientKey, float_to_string(coefficient));
}

void EconomyManager::setRewardedVideoCoinsCount(int coins) {
    EncryptionManager::storeSecure(kRewardedVideoCoinsCountKey, int_to_string(coins));
}

int EconomyManager::getCoinPickupInterval() {
    return EncryptionManager::getSecureInt(kCoinPickupIntervalKey, kIntFallback);
}

int EconomyManager::getStartCoinsCount() {
    return EncryptionManager::getSecureInt(kStartCoinsCountKey, kIntFallback);
}

float EconomyManager::getUndoCoefficient() {
    return EncryptionManager::getSecureFloat(kUndoCoefficientKey, kFloatFallback);
}

float EconomyManager::getPickCoinsCount() {
    return EncryptionManager::getSecureFloat(kPickCoinsCountKey, kFloatFallback);
}

float EconomyManager::getDailyCoinsCoefficient() {
    return EncryptionManager::getSecureFloat(kDailyCoinsCoefficientKey, kFloatFallback);
}

int EconomyManager::getRewardedVideoCoinsCount() {
    return EncryptionManager::getSecureInt(kRewardedVideoCoinsCountKey, kIntFallback);
}

int EconomyManager::getDailyCoinsCount() {
    return priceFromCurrentDeal(getDailyCoinsCoefficient());
}

int EconomyManager::getUndoCoinsCount() {
    return priceFromCurrentDeal(getUndoCoefficient());
}
