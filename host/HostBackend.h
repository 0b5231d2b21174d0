// The host's own backend: a small HTTP server on loopback, in the host's process, that answers
// the game's requests as a good backend would.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// Serves, each with "status" "OK": POST "/app_user_login" (the host economy below and a session
// token), GET "/shuffles_per_complexity" (the packaged deal catalogue: every deal of the packaged
// database, grouped by complexity, read when the backend is made), POST
// "/save_user_balance_info", "/save_game_log", "/save_gift_log" and "/iap_validation".
// Anything else gets 404. Each request is announced on standard output from the main thread
// (posted through eng::MainThread), so it prints in order with the game's own lines.
//
// The economy: 500 start coins, undo coefficient 0.5, 25 chest coins every 20 minutes, daily
// coefficient 1, 20 coins a video, win coefficient 2, six coin packs, page links, share texts
// holding the word "country", and no price table, so the packaged prices stay.
class HostBackend {
  public:
    // Reads the catalogue from "assets/db.sqlite" under the engine's resource root; when that
    // cannot be read, the download offers no deals and the game keeps its own.
    HostBackend();
    ~HostBackend();  // stops
    HostBackend(const HostBackend&) = delete;
    HostBackend& operator=(const HostBackend&) = delete;

    // Listens on 127.0.0.1 on a free port, serving on a thread of its own; false when no port
    // could be bound.
    bool start();
    void stop();
    // "http://127.0.0.1:<port>", for RequestManager::setBaseURL.
    std::string baseUrl() const;

    static constexpr const char* kSessionToken = "host-session-token";

  private:
    std::map<std::string, std::string> replies_;  // "METHOD /path" -> JSON body
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};
