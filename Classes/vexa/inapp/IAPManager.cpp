// Coin-pack purchases: the Android variant with the backend's receipt validation, and the pack
// sizes in the enciphered store.
#include "vexa/inapp/IAPManager.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "common/manager/core/EncryptionManager.h"
#include "common/manager/core/RequestManager.h"
#include "common/utils/CommonUtils.h"
#include "common/utils/ReplyUtils.h"
#include "jni/vexa/inapp/IAPAndroid.h"
#include "vexa/utils/JsonUtils.h"
#include "vexa/utils/VXStringUtils.h"

namespace {

const char* const kValidationPath = "/iap_validation";
const char* const kPieceSeparator = "|";

// The purchase data is the receipt, "|||" and the store's signature of it; empty pieces do
// not count, so a missing piece reads as "".
eng::VariantMap validationBody(const std::string& purchaseData) {
    std::vector<std::string> pieces;
    for (std::string& piece : vexa::utils::VXStringUtils::split(purchaseData, kPieceSeparator)) {
        if (!piece.empty())
            pieces.push_back(std::move(piece));
    }
    pieces.resize(std::max<std::size_t>(pieces.size(), 2));
    // The receipt is JSON text with quotes of its own; the writer escapes it once.
    return {{"app_store", "android"}, {"receipt", pieces[0]}, {"signature", pieces[1]}};
}

// Sends the purchase to the backend, which alone decides whether it counts.
void validate(const std::string& purchaseData, IAPManager::Completion completion) {
    const std::string body = vexa::utils::JsonUtils::toJsonString(validationBody(purchaseData));
    RequestManager::getInstance()->jsonRequest(
        kValidationPath, RequestMethod::POST, body,
        [purchaseData, completion = std::move(completion)](const eng::VariantMap* reply, int code) {
            const bool validated = reply != nullptr && isGoodReply(code, *reply);
            if (completion)
                completion(purchaseData, validated);
        });
}

// A server-sent pack size as whole coins.
int packCoins(const eng::Variant& value) {
    int coins = 0;
    if (readInt(value, coins))
        return coins;
    const bool number =
        value.type() == eng::VariantType::Float || value.type() == eng::VariantType::Double;
    if (number)
        return value.asDouble() < 0 ? INT_MIN : INT_MAX;
    return value.asInt();
}

}  // namespace

void IAPManager::buyProduct(std::string productId, std::string price, Completion completion) {
    buyProductAndroid(std::move(productId), std::move(price), std::move(completion));
}

void IAPManager::buyProductAndroid(std::string productId, std::string price,
                                   Completion completion) {
    auto validateFirst = [completion = std::move(completion)](std::string purchaseData,
                                                              bool succeeded) {
        // A failure that still carries data may have been charged: the backend decides.
        if (succeeded || !purchaseData.empty()) {
            validate(purchaseData, completion);
        } else if (completion) {
            completion(purchaseData, false);
        }
    };
    vexa::jni::IAPAndroid::buyProduct(productId, price, validateFirst);
}

void IAPManager::buyProductIOS(std::string /*productId*/, std::string /*price*/,
                               Completion /*completion*/) {}

void IAPManager::buyProductOSX(std::string /*productId*/, Completion /*completion*/) {}

void IAPManager::updatePackCosts(const eng::VariantMap& packs) {
    for (const auto& [productId, coins] : packs)
        EncryptionManager::storeSecure(productId.c_str(), int_to_string(packCoins(coins)));
}

int IAPManager::getPackCoinsCount(const std::string& productId) {
    return EncryptionManager::getSecureInt(productId.c_str(), 0);
}
