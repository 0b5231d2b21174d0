// The host's loopback backend: fixed good replies, and a line per request for the printout.
#include "HostBackend.h"

#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include "engine/base/MainThread.h"
#include "engine/base/Variant.h"
#include "engine/platform/Files.h"
#include "vexa/utils/JsonUtils.h"

namespace {

// Answers the game's requests from a table of JSON replies built once in the constructor, so that
// serving is only a lookup by method and path. start binds a port, runs the server on a thread of
// its own and returns once it is listening; stop ends that thread before the server is freed. The
// server thread reads the table and hands its printout to the main thread through announce. The
// table must not change while the server runs, since nothing locks it.
const char* const kHost = "127.0.0.1";
const char* const kGood = R"({"status":"OK"})";

eng::VariantMap loginReply() {
    return {
        {"status", "OK"},
        {"session_token", HostBackend::kSessionToken},
        {"pick_interval", 20},
        {"start_coins", 500},
        {"undo_coeff", 0.5},
        {"pick_coins", 25.0},
        {"daily_coeff", 1.0},
        {"rewarded_video_coins", 20},
        {"coins_coeff", 2.0},
        {"coins_packs", eng::VariantMap{{"coins_pack1", 100},
                                        {"coins_pack2", 250},
                                        {"coins_pack3", 700},
                                        {"coins_pack4", 1500},
                                        {"coins_pack5", 3500},
                                        {"coins_pack6", 6000}}},
        // No prices: the packaged price table stays.
        {"level_preferences", eng::VariantList{}},
        {"facebook_url", "https://facebook.example/voyage-patience"},
        {"twitter_url", "https://twitter.example/voyage-patience"},
        {"instagram_url", "https://instagram.example/voyage-patience"},
        {"fb_share_params", eng::VariantMap{{"link", "https://voyage-patience.example/play"},
                                            {"name", "Voyage Patience"},
                                            {"caption", "Patience around the world"},
                                            {"description", "I sailed on through country!"},
                                            {"picture", "https://voyage-patience.example/p.png"}}},
        {"tw_share_params", eng::VariantMap{{"text", "Sailing through country at patience!"},
                                            {"picture", "twitter_share_image.png"}}},
    };
}

// The catalogue download's "shuffles": one object per complexity, in rising order, each with
// its deals in id order. Empty when the database cannot be read.
eng::VariantList packagedShuffles(const std::string& databasePath) {
    // Stays null if no handle could be made, which the close below accepts.
    sqlite3* db = nullptr;
    // The map's key order puts the complexities in rising order, while the query's ORDER BY id
    // keeps each list in id order. Rows with ids 1, 2, 3 and complexities 4, 0, 4 give complexity
    // 0 with deal 2, then complexity 4 with deals 1 and 3.
    std::map<int, eng::VariantList> byComplexity;
    if (sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT id, complexity, pattern FROM shuffle ORDER BY id", -1,
                               &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                // SQLite gives a null pointer for a NULL column, which becomes an empty pattern
                // below.
                const auto* pattern = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
                byComplexity[sqlite3_column_int(rows, 1)].push_back(eng::VariantMap{
                    {"id", sqlite3_column_int(rows, 0)}, {"pattern", pattern ? pattern : ""}});
            }
        }
        // A statement that failed to prepare is null, and finalizing null does nothing.
        sqlite3_finalize(rows);
    }
    // Outside the success branch because a failed open can still leave a handle that has to be
    // closed.
    sqlite3_close(db);
    eng::VariantList shuffles;
    for (auto& [complexity, patterns] : byComplexity)
        shuffles.push_back(eng::VariantMap{{"complexity", complexity}, {"patterns", patterns}});
    return shuffles;
}

// What the printout says of a request's body: the number of records of an upload.
std::string describeBody(const std::string& body) {
    // A body that does not parse to an array, such as that of a login, adds nothing to the line;
    // an array of one gives ", 1 record".
    const eng::Variant records = vexa::utils::JsonUtils::parse(body);
    if (records.type() != eng::VariantType::Array)
        return "";
    const std::size_t count = records.asList().size();
    return ", " + std::to_string(count) + (count == 1 ? " record" : " records");
}

// Takes its strings by value and moves them into the posted task, since the request they come from
// may be gone when the main thread runs it. The body is parsed there too, not on the server's
// thread.
void announce(std::string request, std::string body, int status) {
    eng::MainThread::post([request = std::move(request), body = std::move(body), status] {
        std::printf("backend: %s%s -> %d\n", request.c_str(), describeBody(body).c_str(), status);
    });
}

}  // namespace

HostBackend::HostBackend() {
    // The keys must have the form that serve builds: the method, one space and the path.
    replies_ = {
        {"POST /app_user_login", vexa::utils::JsonUtils::toJsonString(loginReply())},
        {"GET /shuffles_per_complexity",
         vexa::utils::JsonUtils::toJsonString(eng::VariantMap{
             {"status", "OK"},
             {"shuffles",
              packagedShuffles(eng::Files::instance().resourceRoot() + "assets/db.sqlite")}})},
        {"POST /save_user_balance_info", kGood},
        {"POST /save_game_log", kGood},
        {"POST /save_gift_log", kGood},
        {"POST /iap_validation", kGood},
    };
}

// Destroying a std::thread that is still joinable ends the program, so the thread is joined here
// first.
HostBackend::~HostBackend() {
    stop();
}

bool HostBackend::start() {
    // A second start replaces the running server, and baseUrl may then give another port.
    stop();
    server_ = std::make_unique<httplib::Server>();
    // Written once, before the server thread starts; only read there.
    const std::map<std::string, std::string>* replies = &replies_;
    auto serve = [replies](const httplib::Request& request, httplib::Response& response) {
        const std::string route = request.method + " " + request.path;
        auto reply = replies->find(route);
        response.status = reply != replies->end() ? 200 : 404;
        if (reply != replies->end())
            response.set_content(reply->second, "application/json");
        announce(route, request.body, response.status);
    };
    // The pattern matches any path, so unknown GET and POST requests also reach serve, get their
    // 404 there and are announced.
    server_->Get(".*", serve).Post(".*", serve);
    // An idle connection kept alive can hold a worker that stopping has to wait for; one second
    // keeps that wait short.
    server_->set_keep_alive_timeout(1);
    // Binding here, before the thread starts, makes the port known to baseUrl and lets a failure
    // be returned to the caller.
    port_ = server_->bind_to_any_port(kHost);
    if (port_ <= 0) {
        server_.reset();
        return false;
    }
    thread_ = std::thread([listening = server_.get()] { listening->listen_after_bind(); });
    // httplib's stop has no effect on a server that is not running yet, so a stop right after
    // start could otherwise join a thread that never ends.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void HostBackend::stop() {
    if (server_ == nullptr)
        return;
    // The order matters: stop makes the listening call return, join waits for the thread, and only
    // then is the server it uses freed.
    server_->stop();
    if (thread_.joinable())
        thread_.join();
    server_.reset();
}

// Meaningful only after start has returned true; before that the port is 0.
std::string HostBackend::baseUrl() const {
    return "http://" + std::string(kHost) + ":" + std::to_string(port_);
}
