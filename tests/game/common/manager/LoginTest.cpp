// The device login against the loopback backend: the request, a good reply applied through every
// manager, an empty token, and every kind of bad reply and failed request storing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/manager/core/AuthManager.h"
#include "common/manager/core/EconomyManager.h"
#include "common/manager/core/EncryptionManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/core/SocialInfoManager.h"
#include "common/utils/CommonUtils.h"
#include "engine/base/Clock.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "model/User.h"
#include "support/DatabaseTest.h"
#include "support/GameDataTest.h"
#include "support/LogCapture.h"
#include "support/LoginReply.h"
#include "support/MainThreadPump.h"
#include "vexa/inapp/IAPManager.h"
#include "vexa/utils/JsonUtils.h"

namespace {

using testing_support::goodLoginReply;
using testing_support::Reply;

const char* const kLoginPath = "/app_user_login";

std::string json(const eng::VariantMap& reply) {
    return vexa::utils::JsonUtils::toJsonString(reply);
}

// Each row becomes one text of level, cost and least complexity, such as "2 15 2". The ordering
// makes two reads comparable as whole lists.
std::vector<std::string> storedPrices() {
    return testing_support::rowsAsText(
        "SELECT level, cost, min_complexity FROM level_cost ORDER BY level");
}

std::string stored(const char* key) {
    return eng::KeyValueStore::instance().getString(key);
}

// Everything a login can store, as text, so that a test sees any change at a glance.
std::vector<std::string> storedConfiguration() {
    // Each entry is a label and a value, and tests compare the whole list, so the order here must
    // match the expected list in the good-reply test. A value a login newly stores needs an entry
    // here, or the tests for bad replies would not notice it changing.
    std::vector<std::string> configuration = {
        "interval " + int_to_string(EconomyManager::getCoinPickupInterval()),
        "start " + int_to_string(EconomyManager::getStartCoinsCount()),
        "undo " + float_to_string(EconomyManager::getUndoCoefficient()),
        "pick " + float_to_string(EconomyManager::getPickCoinsCount()),
        "daily " + float_to_string(EconomyManager::getDailyCoinsCoefficient()),
        "video " + int_to_string(EconomyManager::getRewardedVideoCoinsCount()),
        "win " + int_to_string(ShuffleManager::getInstance()->getLevelWinCoefficient()),
        "pack1 " + int_to_string(IAPManager::getPackCoinsCount("coins_pack1")),
        "pack3 " + int_to_string(IAPManager::getPackCoinsCount("coins_pack3")),
        "facebook " + SocialInfoManager::getFacebookURL(),
        "twitter " + SocialInfoManager::getTwitterURL(),
        "instagram " + SocialInfoManager::getInstagramURL(),
        "fb " + stored("fb_share_link") + " | " + stored("fb_share_name") + " | " +
            stored("fb_share_caption") + " | " + stored("fb_share_description") + " | " +
            stored("fb_share_picture"),
        "tweet " + SocialInfoManager::getTwitterShareText() + " | " +
            SocialInfoManager::getTwitterShareImage(),
        "token " + AuthManager::getInstance()->getAuthToken(),
    };
    // One entry per row, so a price row added or lost changes the list as much as an altered one.
    for (const std::string& row : storedPrices()) {
        configuration.push_back("level " + row);
    }
    return configuration;
}

class LoginTest : public testing_support::GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        startBackend();
    }

    // One login there and back; its result is in `outcome`.
    void login() {
        // The reply arrives later through the callback, so the test has to wait for it before it
        // reads any state. A failed ASSERT leaves just this helper; the calling test goes on to
        // its own checks.
        AuthManager::getInstance()->login(recordOutcome());
        ASSERT_TRUE(waitForOutcome());
    }

    // The reply is set before the request goes out. Tests call this repeatedly, each reply taking
    // the place of the one before it for the same path.
    void loginWith(const Reply& reply) {
        backend.on("POST", kLoginPath, reply);
        login();
    }

    void loginWith(const eng::VariantMap& reply) { loginWith(Reply::json(200, json(reply))); }

    testing_support::RecordedRequest lastRequest() const {
        const auto requests = backend.requests();
        // With no request recorded an empty one is returned, so the checks fail plainly instead of
        // reading the back of an empty list.
        return requests.empty() ? testing_support::RecordedRequest{} : requests.back();
    }
};

TEST_F(LoginTest, TheFirstLoginSendsTheDeviceWithoutASessionAndLaterOnesWithIt) {
    loginWith(goodLoginReply());
    testing_support::RecordedRequest first = lastRequest();
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.path, kLoginPath);
    EXPECT_EQ(first.query, "");
    EXPECT_FALSE(first.hasHeader("session-token"));
    EXPECT_FALSE(first.hasHeader("content-type"));
    // Outside an Android process the platform gives no device id.
    EXPECT_EQ(first.body, R"({"device_id":"","time_zone":0})");

    loginWith(goodLoginReply());
    // The header carries the token that the first reply brought, so the first login must have
    // stored it before the second was built.
    EXPECT_EQ(lastRequest().header("session-token"), "tok-42");
    EXPECT_EQ(lastRequest().body, R"({"device_id":"","time_zone":0})");
    EXPECT_EQ(backend.requestCount(), 2u);
}

TEST_F(LoginTest, TheTimeZoneIsTheOffsetInWholeHoursTowardZero) {
    struct Case {
        long offsetSeconds;
        const char* body;
    };
    // Half an hour is cut off toward zero: 19800 seconds are 5.5 hours and give 5, and -12600 are
    // -3.5 and give -3, where rounding down would give -4. Half an hour west gives a plain 0.
    const Case cases[] = {
        {5 * 3600 + 1800, R"({"device_id":"","time_zone":5})"},
        {-(3 * 3600 + 1800), R"({"device_id":"","time_zone":-3})"},
        {9 * 3600, R"({"device_id":"","time_zone":9})"},
        {-1800, R"({"device_id":"","time_zone":0})"},
    };
    backend.on("POST", kLoginPath, Reply::json(200, json(goodLoginReply())));
    for (const Case& c : cases) {
        // The offset is set before each login because the body is built from it when the request
        // is made.
        eng::Clock::setUtcOffsetSeconds(c.offsetSeconds);
        login();
        EXPECT_EQ(lastRequest().body, c.body) << c.offsetSeconds;
    }
}

TEST_F(LoginTest, AGoodReplyAppliesEveryValueAndStoresTheToken) {
    // A price in the reply has a cost and a least complexity but no level; the level is its place
    // in the list, counted from 1, as the last three entries below show.
    loginWith(goodLoginReply());
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(storedConfiguration(), (std::vector<std::string>{
                                         "interval 1200",
                                         "start 150",
                                         "undo 0.5",
                                         "pick 7.5",
                                         "daily 1.5",
                                         "video 30",
                                         "win 2",
                                         "pack1 100",
                                         "pack3 500",
                                         "facebook https://facebook.test/voyage",
                                         "twitter https://twitter.test/voyage",
                                         "instagram https://instagram.test/voyage",
                                         "fb https://example.test/play | Around the world | "
                                         "Patience in country | I sailed on in country! | "
                                         "https://example.test/share.png",
                                         "tweet Sailing through country | tw.png",
                                         "token tok-42",
                                         "level 1 10 1",
                                         "level 2 15 2",
                                         "level 3 20 4",
                                     }));
    EXPECT_TRUE(AuthManager::getInstance()->hasActiveSession());
    // The new prices are in force: the current deal (index 2 on a fresh install) costs 15.
    EXPECT_EQ(EconomyManager::getUndoCoinsCount(), 7);
}

TEST_F(LoginTest, NumbersAreTruncatedWhereWholeOnesAreDue) {
    struct Case {
        const char* member;
        eng::Variant value;
        const char* stored;
    };
    // The interval is cut to whole minutes before it becomes seconds: 20.9 gives 20 * 60 = 1200,
    // not 1254. Negative numbers are cut toward zero, -4.5 to -4. A whole number is also accepted
    // where a fraction is due, as for the undo coefficient.
    const Case cases[] = {
        {"coins_coeff", 0.9, "win 0"},
        {"coins_coeff", 3, "win 3"},
        {"pick_interval", 20.9, "interval 1200"},
        {"start_coins", 99.99, "start 99"},
        {"rewarded_video_coins", -4.5, "video -4"},
        {"undo_coeff", 2, "undo 2"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh good reply, so one member differs and nothing from the
        // previous case is left in it.
        eng::VariantMap reply = goodLoginReply();
        reply[c.member] = c.value;
        loginWith(reply);
        EXPECT_EQ(outcome, true) << c.member;
        const std::vector<std::string> stored = storedConfiguration();
        EXPECT_NE(std::find(stored.begin(), stored.end(), c.stored), stored.end()) << c.stored;
    }
}

// An empty token is not a malformed reply: the rest is applied, and just the result and the token
// show the failure. A reply with no token member at all stores nothing, as the bad replies below
// check.
TEST_F(LoginTest, AnEmptyTokenAppliesTheConfigurationButFailsAndKeepsTheStoredToken) {
    AuthManager::getInstance()->setAuthToken("earlier");
    eng::VariantMap reply = goodLoginReply();
    reply["session_token"] = "";
    loginWith(reply);
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), "earlier");
    EXPECT_EQ(EconomyManager::getCoinPickupInterval(), 1200);
    EXPECT_EQ(SocialInfoManager::getInstagramURL(), "https://instagram.test/voyage");
    EXPECT_EQ(storedPrices(), (std::vector<std::string>{"1 10 1", "2 15 2", "3 20 4"}));

    // With no earlier token to keep, the empty one must not be stored as if it opened a session.
    AuthManager::getInstance()->logout();
    loginWith(reply);
    EXPECT_EQ(outcome, false);
    EXPECT_FALSE(AuthManager::getInstance()->hasActiveSession());
}

// Stored, such a token would go with every later request and the HTTP client would refuse
// them all, the login that could replace it included.
TEST_F(LoginTest, ATokenThatCannotBeSentAppliesTheConfigurationButFailsAndKeepsTheStoredToken) {
    // The first token is a megabyte long, too much for a header line; the second holds a line
    // break, which would end the header early and start another one.
    const std::string tokens[] = {std::string(1024 * 1024, 'k'), "tok\r\nX-Injected: 1"};
    AuthManager::getInstance()->setAuthToken("earlier");
    for (const std::string& token : tokens) {
        // Only the first characters go into the trace, so a failure does not print the megabyte
        // token.
        SCOPED_TRACE(token.substr(0, 12));
        eng::VariantMap reply = goodLoginReply();
        reply["session_token"] = token;
        // The token's length gives each round its own coin count, 576 for the first and 18 for the
        // second. Finding it stored shows that this very reply was applied, as a good reply stores
        // 150.
        reply["start_coins"] = static_cast<int>(token.size() % 1000);
        // Made anew in each round, so the count of 1 below belongs to this token alone.
        testing_support::LogCapture log;
        loginWith(reply);
        EXPECT_EQ(outcome, false);
        EXPECT_EQ(log.count("cannot be sent as a header line; refused"), 1);
        EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), "earlier");
        EXPECT_EQ(EconomyManager::getStartCoinsCount(), static_cast<int>(token.size() % 1000));

        // A further login still goes out with the kept token and succeeds, so the refused one did
        // not block later requests.
        loginWith(goodLoginReply());
        EXPECT_EQ(lastRequest().header("session-token"), "earlier");
        EXPECT_EQ(outcome, true);
        // The good login has just replaced the token with its own, so it is put back for the next
        // round.
        AuthManager::getInstance()->setAuthToken("earlier");
    }
}

TEST_F(LoginTest, AnEmptyPriceListKeepsThePriceTableAndAppliesTheRest) {
    const std::vector<std::string> prices = storedPrices();
    // If the table were empty from the start, the comparison below would hold without proving
    // anything.
    ASSERT_FALSE(prices.empty());
    eng::VariantMap reply = goodLoginReply();
    reply["level_preferences"] = eng::VariantList{};
    reply["coins_packs"] = eng::VariantMap{};
    loginWith(reply);
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(storedPrices(), prices);
    // Unlike the empty price list, an empty set of packs is no reason to fail, and a pack without
    // a stored size counts as 0 coins.
    EXPECT_EQ(IAPManager::getPackCoinsCount("coins_pack1"), 0);
    EXPECT_EQ(SocialInfoManager::getTwitterShareText(), "Sailing through country");
}

// Pack sizes are stored under their product ids in the same store as the balance, the progress
// and the token, so a pack id that names one of those must not reach it. The reply carries no
// token, so the stored one would stay unless a pack overwrote it.
TEST_F(LoginTest, OnlyCoinPackIdsAreStoredAsPackSizes) {
    // These three are the values that pack ids in the reply below also name. Each differs from the
    // number the reply gives for it, so an overwrite would show.
    EncryptionManager::storeSecure("balance", "40");
    eng::KeyValueStore::instance().setInt("currentLevel", 3);
    AuthManager::getInstance()->setAuthToken("earlier");
    eng::VariantMap reply = goodLoginReply();
    reply["session_token"] = "";
    // An id counts as a coin pack when coins_pack is followed by digits and nothing else, so
    // coins_pack12 is taken while the bare coins_pack and coins_pack2x are not.
    reply["coins_packs"] = eng::VariantMap{
        {"coins_pack1", 100}, {"coins_pack12", 900}, {"balance", 99999},  {"currentLevel", 0},
        {"authToken", 1},     {"coins_pack", 5},     {"coins_pack2x", 7},
    };
    testing_support::LogCapture log;
    loginWith(reply);

    EXPECT_EQ(outcome, false);  // no token; the configuration is applied all the same
    EXPECT_EQ(IAPManager::getPackCoinsCount("coins_pack1"), 100);
    EXPECT_EQ(IAPManager::getPackCoinsCount("coins_pack12"), 900);
    EXPECT_EQ(User::currentUser()->getBalance(), 40);
    EXPECT_EQ(eng::KeyValueStore::instance().getInt("currentLevel"), 3);
    EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), "earlier");
    // These two keys had no value before, so they must still be absent. The other refused ids name
    // keys in use and are checked by their values above.
    for (const char* left : {"coins_pack", "coins_pack2x"}) {
        EXPECT_FALSE(eng::KeyValueStore::instance().hasKey(left)) << left;
    }
    // Seven ids came and two were stored; each of the other five is logged once, and none of them
    // makes the rest of the configuration fail.
    EXPECT_EQ(log.count("is not a coin pack, its size is not stored"), 5);
}

TEST_F(LoginTest, WithoutACallbackTheReplyIsStillApplied) {
    backend.on("POST", kLoginPath, Reply::json(200, json(goodLoginReply())));
    AuthManager::getInstance()->login(nullptr);
    // Without a callback there is no outcome to wait for, so the main thread is pumped until the
    // session appears, for 20 seconds at most.
    EXPECT_TRUE(testing_support::pumpMainThreadUntil(
        [] { return AuthManager::getInstance()->hasActiveSession(); }, 20.0));
    EXPECT_EQ(EconomyManager::getStartCoinsCount(), 150);
}

// A change to a good reply that makes it fail.
struct BadReply {
    // Names the case in a failure message; the change itself is made to a fresh good reply each
    // time.
    std::string what;
    std::function<void(eng::VariantMap&)> change;
};

// The cases come in two parts: those derived from each member of the good reply, and single ones
// for values of the right kind that still cannot be used. Among these are numbers that do not fit:
// an interval of 40000000 minutes makes 2400000000 seconds, above the int limit of 2147483647, and
// 1e300 is beyond a float.
std::vector<BadReply> badReplies() {
    std::vector<BadReply> cases;
    // The helpers hold the list by reference, as they run here, but the change they add holds its
    // member name by value, since it runs after this function has returned.
    const auto missing = [&cases](const std::string& member) {
        cases.push_back({"no " + member, [member](eng::VariantMap& r) { r.erase(member); }});
    };
    const auto set = [&cases](const std::string& what, const std::string& member,
                              eng::Variant value) {
        cases.push_back({what, [member, value](eng::VariantMap& r) { r[member] = value; }});
    };
    // For a fault inside a nested object: the object is copied out, changed and put back whole, so
    // its other members stay good and the one fault decides the result.
    const auto setInside = [&cases](const std::string& what, const std::string& object,
                                    std::function<void(eng::VariantMap&)> change) {
        cases.push_back({what, [object, change](eng::VariantMap& r) {
                             eng::VariantMap inner = r[object].asMap();
                             change(inner);
                             r[object] = inner;
                         }});
    };
    // Walking the good reply itself means that a member added to it gets its missing, null and
    // wrong-kind cases without a change here.
    for (const auto& [member, value] : goodLoginReply()) {
        missing(member);
        set(member + " null", member, eng::Variant());
        // Each member as a text where another kind is due, and as a list or an object.
        if (value.type() == eng::VariantType::String) {
            set(member + " a number", member, 1);
            set(member + " an object", member, eng::VariantMap{{"a", "b"}});
        } else {
            set(member + " a text", member, "7");
        }
        // A list has its own branch, since giving it another list would not be a wrong kind; it
        // gets an object instead. Text members already got a number and an object above.
        if (value.type() == eng::VariantType::Array) {
            set(member + " an object", member, eng::VariantMap{{"cost", 1}});
        } else if (value.type() != eng::VariantType::String) {
            set(member + " a list", member, eng::VariantList{1});
        }
    }
    set("status FAIL", "status", "FAIL");
    set("status ok", "status", "ok");
    set("start coins a flag", "start_coins", true);
    set("start coins beyond int", "start_coins", 1e12);
    set("coefficient beyond int", "coins_coeff", 3e9);
    set("interval seconds beyond int", "pick_interval", 40000000);
    set("undo beyond float", "undo_coeff", 1e300);
    set("packs a list", "coins_packs", eng::VariantList{eng::VariantMap{{"coins_pack1", 100}}});
    set("prices an object", "level_preferences",
        eng::VariantMap{{"cost", 10}, {"min_complexity", 1}});
    set("price not an object", "level_preferences", eng::VariantList{10});
    set("price without cost", "level_preferences",
        eng::VariantList{eng::VariantMap{{"min_complexity", 1}}});
    set("price without floor", "level_preferences", eng::VariantList{eng::VariantMap{{"cost", 1}}});
    set("price cost a text", "level_preferences",
        eng::VariantList{eng::VariantMap{{"cost", "10"}, {"min_complexity", 1}}});
    // One bad pack among good ones is enough to reject the reply, and the text "500" is not read
    // as a number.
    setInside("pack a text", "coins_packs", [](eng::VariantMap& p) { p["coins_pack3"] = "500"; });
    setInside("pack a list", "coins_packs",
              [](eng::VariantMap& p) { p["coins_pack3"] = eng::VariantList{500}; });
    // The changes keep these pointers after the loop ends, which works because they point to
    // string literals, which last as long as the program.
    for (const char* member : {"link", "name", "caption", "description", "picture"}) {
        setInside(std::string("no fb ") + member, "fb_share_params",
                  [member](eng::VariantMap& p) { p.erase(member); });
        setInside(std::string("fb ") + member + " a number", "fb_share_params",
                  [member](eng::VariantMap& p) { p[member] = 3; });
    }
    for (const char* member : {"text", "picture"}) {
        setInside(std::string("no tweet ") + member, "tw_share_params",
                  [member](eng::VariantMap& p) { p.erase(member); });
        setInside(std::string("tweet ") + member + " a list", "tw_share_params",
                  [member](eng::VariantMap& p) { p[member] = eng::VariantList{}; });
    }
    return cases;
}

TEST_F(LoginTest, AReplyMissingAMemberOrWithOneOfAnotherKindStoresNothing) {
    // An earlier login that differs from the bad replies in what each manager keeps.
    eng::VariantMap earlier = goodLoginReply();
    // Start coins of 80 against 150, a win coefficient of 4 against 2, a single pack of 60 and a
    // single price row: a reply applied only in part would show in whichever manager took it.
    earlier["session_token"] = "earlier";
    earlier["start_coins"] = 80;
    earlier["coins_coeff"] = 4;
    earlier["coins_packs"] = eng::VariantMap{{"coins_pack1", 60}};
    earlier["level_preferences"] =
        eng::VariantList{eng::VariantMap{{"cost", 5}, {"min_complexity", 1}}};
    earlier["instagram_url"] = "https://instagram.test/earlier";
    loginWith(earlier);
    // If this login had failed, the state below would be the default one and the comparisons would
    // prove less.
    ASSERT_EQ(outcome, true);
    // Taken once, before the loop, so that a change made by one bad reply would show in that case
    // and could not become the new normal for the next.
    const std::vector<std::string> before = storedConfiguration();

    for (const BadReply& c : badReplies()) {
        eng::VariantMap reply = goodLoginReply();
        c.change(reply);
        loginWith(reply);
        EXPECT_EQ(outcome, false) << c.what;
        EXPECT_EQ(storedConfiguration(), before) << c.what;
    }
}

TEST_F(LoginTest, FailedRequestsStoreNothing) {
    const std::vector<std::string> before = storedConfiguration();
    // The good body is reused with error statuses below, so there the status alone has to make the
    // login fail. Cut in half or wrapped in an array, the same text must fail despite status 200.
    const std::string good = json(goodLoginReply());
    struct Case {
        const char* what;
        Reply reply;
    };
    const Case cases[] = {
        {"server error", Reply::json(500, good)},
        {"unauthorised", Reply::json(401, good)},
        {"not found", Reply::json(404, "")},
        {"not JSON", Reply::text(200, "OK")},
        {"empty body", Reply::json(200, "")},
        {"truncated JSON", Reply::json(200, good.substr(0, good.size() / 2))},
        {"an array", Reply::json(200, "[" + good + "]")},
        {"a text", Reply::json(200, "\"OK\"")},
        {"an empty object", Reply::json(200, "{}")},
        {"dropped connection", Reply::dropConnection()},
        {"never answers", Reply::neverAnswer()},
    };
    // Shortened so that the case that never answers ends after half a second; the login must then
    // still report a failure rather than leave the caller waiting.
    eng::HttpClient::instance().setTimeoutForRead(0.5);
    for (const Case& c : cases) {
        loginWith(c.reply);
        EXPECT_EQ(outcome, false) << c.what;
        EXPECT_EQ(storedConfiguration(), before) << c.what;
    }
}

TEST_F(LoginTest, ARefusedConnectionStoresNothing) {
    const std::vector<std::string> before = storedConfiguration();
    // The set-up started the backend, so it is stopped here before the request. login() is called
    // directly, as there is no server left to give a reply to.
    backend.stop();
    login();
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(storedConfiguration(), before);
}

}  // namespace
