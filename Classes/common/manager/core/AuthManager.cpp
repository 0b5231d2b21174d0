// The device login, the economy configuration its reply carries, and the session token.
#include "common/manager/core/AuthManager.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "common/manager/core/EconomyManager.h"
#include "common/manager/core/RequestManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/core/SocialInfoManager.h"
#include "common/utils/CommonUtils.h"
#include "common/utils/ReplyUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Variant.h"
#include "engine/platform/KeyValueStore.h"
#include "vexa/inapp/IAPManager.h"
#include "vexa/utils/DeviceUtils.h"
#include "vexa/utils/JsonUtils.h"

namespace {

// Logs the device in, spreads the configuration from the reply over the economy, purchase, shuffle
// and social managers, and keeps the session token in the key-value store. The reply is first read
// into a local LoginConfiguration, and applyConfiguration runs only when each required member has
// passed, so a malformed reply changes no setting. The token comes last, through setAuthToken. It
// is cached in no field: getAuthToken goes to the store each time and may delete what it finds
// there.
const char* const kAuthTokenKey = "authToken";
const int kSecondsPerMinute = 60;

// Everything a login reply sets, read and checked whole before any of it is stored.
struct LoginConfiguration {
    std::string sessionToken;
    int coinPickupInterval = 0;  // seconds
    int startCoins = 0;
    float undoCoefficient = 0;
    float pickCoins = 0;
    float dailyCoefficient = 0;
    int rewardedVideoCoins = 0;
    int levelWinCoefficient = 0;
    eng::VariantMap coinPacks;
    eng::VariantList levelPreferences;
    std::string facebookURL;
    std::string twitterURL;
    std::string instagramURL;
    eng::VariantMap facebookShareParams;
    std::string twitterShareText;
    std::string twitterSharePicture;
};

// Minutes as seconds; false when the seconds would not fit an int.
bool minutesToSeconds(int minutes, int& seconds) {
    // Tested before multiplying, because signed overflow is undefined. With a 32-bit int the limit
    // is 2147483647 / 60 = 35791394: that many minutes pass as 2147483640 seconds, one more is
    // refused. Zero and negative minutes within the lower limit pass too.
    if (minutes > std::numeric_limits<int>::max() / kSecondsPerMinute ||
        minutes < std::numeric_limits<int>::min() / kSecondsPerMinute) {
        return false;
    }
    seconds = minutes * kSecondsPerMinute;
    return true;
}

bool readMapMember(const eng::VariantMap& reply, const char* name, eng::VariantMap& out) {
    // The type is checked first, so at() is reached only for a member that exists and is a map; on
    // failure out keeps its old value.
    if (!hasMemberOfType(reply, name, eng::VariantType::Map)) {
        return false;
    }
    out = reply.at(name).asMap();
    return true;
}

// A store product id of a coin pack: "coins_pack" and its number. Each pack size is stored
// under its product id, so any other name would let the reply overwrite the game's own
// settings (the balance, the progress, the session token).
bool isCoinPackId(const std::string& productId) {
    const std::string prefix = "coins_pack";
    // The size test refuses the bare prefix, for which all_of would see an empty range and answer
    // true. "coins_pack3" passes; "coins_pack", "coins_packs" and "coins_pack_3" do not.
    return productId.size() > prefix.size() && productId.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(productId.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       productId.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "coins_packs": product id to a whole number of coins; entries that are not coin packs are
// left out.
bool readCoinPacks(const eng::VariantMap& reply, eng::VariantMap& out) {
    eng::VariantMap packs;
    int coins = 0;
    // The values are checked before the names are filtered, so an entry that is not a coin pack
    // still fails the whole reply when its value is not a number. The parsed number is scratch;
    // the map keeps the original values.
    if (!readMapMember(reply, "coins_packs", packs) ||
        !std::all_of(packs.begin(), packs.end(),
                     [&coins](const auto& pack) { return readInt(pack.second, coins); })) {
        return false;
    }
    // The loop header does not advance the iterator: a kept entry steps it on, while an erased one
    // gets its successor from erase, since the erased position is no longer valid.
    for (auto pack = packs.begin(); pack != packs.end();) {
        if (isCoinPackId(pack->first)) {
            ++pack;
            continue;
        }
        // Logged before the erase, which destroys the key being printed.
        eng::log("AuthManager::login - \"%s\" is not a coin pack, its size is not stored",
                 pack->first.c_str());
        pack = packs.erase(pack);
    }
    out = std::move(packs);
    return true;
}

bool readLevelPreferences(const eng::VariantMap& reply, eng::VariantList& out) {
    // The order of the two tests matters: the list is only fetched once the member is known to be
    // an array.
    if (!hasMemberOfType(reply, "level_preferences", eng::VariantType::Array) ||
        !ShuffleManager::isLevelCostList(reply.at("level_preferences").asList())) {
        return false;
    }
    out = reply.at("level_preferences").asList();
    return true;
}

bool readFacebookShareParams(const eng::VariantMap& reply, eng::VariantMap& out) {
    eng::VariantMap params;
    std::string text;
    if (!readMapMember(reply, "fb_share_params", params)) {
        return false;
    }
    // The texts are only checked here and each overwrites the last. What is handed on is the whole
    // map, so members beyond these five travel with it.
    for (const char* member : {"link", "name", "caption", "description", "picture"}) {
        if (!readTextMember(params, member, text)) {
            return false;
        }
    }
    out = std::move(params);
    return true;
}

// Writes straight into out, so the text may already be set when the picture fails;
// handleLoginReply then discards the whole configuration.
bool readTwitterShareParams(const eng::VariantMap& reply, LoginConfiguration& out) {
    eng::VariantMap params;
    return readMapMember(reply, "tw_share_params", params) &&
           readTextMember(params, "text", out.twitterShareText) &&
           readTextMember(params, "picture", out.twitterSharePicture);
}

// Reads every member the login applies; false at the first one missing or of another kind.
bool readLoginReply(const eng::VariantMap& reply, LoginConfiguration& out) {
    // Holds the raw minutes between two links of the chain below: && runs left to right, so the
    // interval is read before it is converted. A reply of 15 is stored as 900 seconds.
    int pickMinutes = 0;
    return readTextMember(reply, "session_token", out.sessionToken) &&
           readIntMember(reply, "pick_interval", pickMinutes) &&
           minutesToSeconds(pickMinutes, out.coinPickupInterval) &&
           readIntMember(reply, "start_coins", out.startCoins) &&
           readFloatMember(reply, "undo_coeff", out.undoCoefficient) &&
           readFloatMember(reply, "pick_coins", out.pickCoins) &&
           readFloatMember(reply, "daily_coeff", out.dailyCoefficient) &&
           readIntMember(reply, "rewarded_video_coins", out.rewardedVideoCoins) &&
           readIntMember(reply, "coins_coeff", out.levelWinCoefficient) &&
           readCoinPacks(reply, out.coinPacks) &&
           readLevelPreferences(reply, out.levelPreferences) &&
           readTextMember(reply, "facebook_url", out.facebookURL) &&
           readTextMember(reply, "twitter_url", out.twitterURL) &&
           readTextMember(reply, "instagram_url", out.instagramURL) &&
           readFacebookShareParams(reply, out.facebookShareParams) &&
           readTwitterShareParams(reply, out);
}

// Expects a configuration that readLoginReply has accepted in full; nothing is checked again here,
// and the setters' results are not looked at.
void applyConfiguration(const LoginConfiguration& configuration) {
    EconomyManager::setCoinPickupInterval(configuration.coinPickupInterval);
    EconomyManager::setStartCoinsCount(configuration.startCoins);
    EconomyManager::setUndoCoefficient(configuration.undoCoefficient);
    EconomyManager::setPickCoinsCount(configuration.pickCoins);
    EconomyManager::setDailyCoinsCoefficient(configuration.dailyCoefficient);
    EconomyManager::setRewardedVideoCoinsCount(configuration.rewardedVideoCoins);
    IAPManager::updatePackCosts(configuration.coinPacks);
    ShuffleManager* shuffles = ShuffleManager::getInstance();
    shuffles->updateLevelCosts(configuration.levelPreferences);
    // The coefficient is read as a whole number, so a reply of 2.5 arrives here as 2 and is only
    // then widened to float.
    shuffles->updateLevelWinCoefficient(static_cast<float>(configuration.levelWinCoefficient));
    SocialInfoManager::setFacebookURL(configuration.facebookURL);
    SocialInfoManager::setTwitterURL(configuration.twitterURL);
    SocialInfoManager::setInstagramURL(configuration.instagramURL);
    SocialInfoManager::setFacebookShareParams(configuration.facebookShareParams);
    SocialInfoManager::setTwitterShareText(configuration.twitterShareText);
    SocialInfoManager::setTwitterShareImage(configuration.twitterSharePicture);
}

// Applies a good reply; true only when it also carried a session.
bool handleLoginReply(const eng::VariantMap& reply, int code) {
    LoginConfiguration configuration;
    // The reply's status is judged before its members are read, so an error reply is turned away
    // without looking for the configuration.
    if (!isGoodReply(code, reply) || !readLoginReply(reply, configuration)) {
        return false;
    }
    applyConfiguration(configuration);
    // An earlier session, if any, stays when this one is empty or cannot be sent.
    return !configuration.sessionToken.empty() &&
           AuthManager::getInstance()->setAuthToken(configuration.sessionToken);
}

}  // namespace

AuthManager* AuthManager::getInstance() {
    // Never freed: the manager has no state of its own and callers keep the pointer freely.
    static AuthManager* const instance = [] {
        // The lambda initialises a local static, so it runs once and callers receive a manager
        // whose init has already run.
        AuthManager* manager = new AuthManager();
        manager->init();
        return manager;
    }();
    return instance;
}

void AuthManager::login(const std::function<void(bool)>& callback) {
    const std::string body = vexa::utils::JsonUtils::toJsonString(eng::VariantMap{
        {"device_id", DeviceUtils::deviceID()},
        {"time_zone", getTimezone()},
    });
    // The callback is captured by value because login returns before the reply arrives, when the
    // caller's own function object may be gone.
    RequestManager::getInstance()->jsonRequest(
        "/app_user_login", RequestMethod::POST, body,
        [callback](const eng::VariantMap* reply, int code) {
            // A null reply stands for a failed request and must be ruled out before the
            // dereference. The settings and the token are stored before the callback runs, so it
            // already sees the new ones.
            const bool loggedIn = reply != nullptr && handleLoginReply(*reply, code);
            if (callback) {
                callback(loggedIn);
            }
        });
}

bool AuthManager::isUsableToken(const std::string& token) {
    // The length is counted in bytes and the limit is inclusive: 8000 pass, 8001 do not.
    return token.size() <= kMaxSessionTokenLength &&
           std::none_of(token.begin(), token.end(), [](char c) {
               // Where char is signed, a byte such as 0xC3 would be negative and count as a
               // control character. As an unsigned 195 it passes, as does a space (0x20), while a
               // tab (0x09) is refused.
               const unsigned char byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7f;
           });
}

bool AuthManager::setAuthToken(const std::string& token) {
    if (!isUsableToken(token)) {
        // Only the length is logged, so the token itself stays out of the log; getAuthToken does
        // the same.
        eng::log(
            "AuthManager::setAuthToken - a session token of %zu bytes cannot be sent as a "
            "header line; refused",
            token.size());
        return false;
    }
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setString(kAuthTokenKey, token);
    store.flush();
    return true;
}

// Sending an unusable token would fail every request, the login that could replace it too.
std::string AuthManager::getAuthToken() const {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    const std::string token = store.getString(kAuthTokenKey);
    // An absent token reads as "", which is usable, so the ordinary logged-out case returns here
    // without logging or touching the store.
    if (isUsableToken(token)) {
        return token;
    }
    eng::log(
        "AuthManager::getAuthToken - the stored session token of %zu bytes cannot be sent "
        "as a header line; dropped",
        token.size());
    // Although the method is const, it changes the store here. Deleting the entry means later
    // reads find nothing and do not log again.
    store.deleteKey(kAuthTokenKey);
    store.flush();
    return "";
}

bool AuthManager::hasActiveSession() const {
    // Goes through getAuthToken, so an unusable stored token counts as no session and is deleted
    // by this question.
    return !getAuthToken().empty();
}

// Works on the device alone: no request tells the backend that the session ended. The
// configuration from the last login also stays in force.
void AuthManager::logout() {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.deleteKey(kAuthTokenKey);
    store.flush();
}
