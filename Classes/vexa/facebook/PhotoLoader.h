// Facebook profile pictures: downloaded into the writable folder, announced, made into textures.
#pragma once

#include <set>
#include <string>

#include "engine/base/Object.h"
#include "engine/events/Event.h"

namespace eng {
class HttpClient;
class HttpResponse;
class Texture;
}  // namespace eng

namespace vexa::facebook {

// The name under which a finished download is announced (a PhotoLoaderEvent).
inline constexpr const char* PhotoLoaderLoadedNotification = "PhotoLoaderLoadedNotification";

// The Graph API's host, where the picture addresses point.
inline constexpr const char* GraphApiHost = "https://graph.facebook.com";

// A custom event that names the user whose picture it is about.
class PhotoLoaderEvent : public eng::CustomEvent {
  public:
    PhotoLoaderEvent(const std::string& eventName, const std::string& userId)
        : eng::CustomEvent(eventName), userId_(userId) {}

    const std::string& getUserId() const { return userId_; }

  private:
    std::string userId_;
};

// Pictures live in the writable folder as "facebook-images/" + user id + ".png". A user id
// that is not plain (see isPlainGraphId) has no picture: it is never asked for, never a file
// name, and loads the default picture. Main thread only; the engine's HTTP client runs the
// downloads on its own thread and answers on the main thread.
class PhotoLoader : public eng::Object {
  public:
    // The loader, made by the first call and never destroyed.
    static PhotoLoader* getInstance();

    // Creates the folder "facebook-images" in the writable folder, for its owner only, when it
    // is missing. The game uses getInstance; tests make their own over a temporary writable
    // folder. A running download keeps its loader alive until its answer.
    PhotoLoader();
    ~PhotoLoader() override;

    // Asks the Graph API for the user's picture of `size` x `size` pixels. While a download of
    // the id runs, further calls for it do nothing (another size is not asked for). An answer
    // 200 holding a PNG picture replaces the id's file and is then announced with a
    // PhotoLoaderEvent named PhotoLoaderLoadedNotification; any other answer writes nothing,
    // announces nothing, and the id may be downloaded again. The picture is written beside the
    // file (its name + ".part") and renamed over it: a write that fails (a full disk) is logged,
    // announces nothing and leaves the earlier picture whole.
    void download(const std::string& id, int size);
    // Whether the id's picture file exists.
    bool isPhotoExist(const std::string& id);
    // A new autoreleased texture of the id's picture file (not cached, so a newer download is
    // seen at once); when there is none, or it does not decode, the texture cache's texture of
    // the packaged "fb-default.png" (null, logged by the cache, when that is missing too).
    eng::Texture* loadTexture(const std::string& id);

    // Where picture addresses point: GraphApiHost unless set. Tests point it at their loopback
    // server; "" goes back to GraphApiHost.
    void setGraphHost(const std::string& host);

  private:
    // The download's answer, on the main thread.
    void httpCallback(eng::HttpClient* client, eng::HttpResponse* response);
    // The id's picture file; "" for an id that is not plain, which is logged.
    static std::string photoPath(const std::string& id, const char* operation);

    static PhotoLoader* _instance;

    std::set<std::string> downloading_;
    std::string graphHost_ = GraphApiHost;
};

}  // namespace vexa::facebook
