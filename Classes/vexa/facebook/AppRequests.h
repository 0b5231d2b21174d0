// The player's Facebook app requests: fetched, kept in "apprequests.plist", deleted on Facebook.
#pragma once

#include <string>

#include "engine/base/RefVector.h"
#include "vexa/data/Data.h"
#include "vexa/facebook/GraphRequest.h"
#include "vexa/facebook/Request.h"

namespace vexa::facebook {

// The key of the type number inside an app request's data (RequestDialogBuilder::setType).
inline constexpr const char* AppRequestsDataTypeKey = "_t";

// Custom event without data, dispatched after every fetch, also a failed one.
inline constexpr const char* FacebookRequestsDidFetchNotification =
    "FacebookRequestsDidFetchNotification";

// The store lives in the writable folder's "apprequests.plist": "__requests__" maps each app
// request's id to its Graph map as fetched, except that "data" holds the parsed dictionary when
// the request's data text was a JSON object and is left out when that text was not JSON. The
// file is read once, at construction; kept requests stay until cleared or purged, whatever
// happens on Facebook. Main thread only.
class AppRequests {
  public:
    using Completion = Request::ListCompletion<GraphRequest>;

    // The store, made by the first call and never destroyed.
    static AppRequests* getInstance();

    // Loads the writable folder's "apprequests.plist" (an empty store when it is missing). The
    // game uses getInstance; tests make their own over a temporary writable folder.
    AppRequests();
    virtual ~AppRequests();
    AppRequests(const AppRequests&) = delete;
    AppRequests& operator=(const AppRequests&) = delete;

    // Asks for the player's app requests. On success each one is kept (its data parsed as
    // above, replacing a request kept under the same id), deleted on Facebook (the delete's
    // answer is not followed) and the file saved; a request whose id is not plain (see
    // isPlainGraphId) is neither kept nor deleted. A failure keeps and deletes nothing. Then
    // `completion` (may be empty) gets the error and the list, whose requests carry the parsed
    // data, and FacebookRequestsDidFetchNotification is dispatched. A second fetch while one runs
    // is sent as well.
    void fetchAppRequests(const Completion& completion);

    // New autoreleased requests of the store, one per kept request, in id order.
    eng::RefVector<GraphRequest> getRequests();
    // Those whose data is a dictionary holding "_t" that reads as the integer `type` (the
    // integer 2 and the text "2" both read as 2). A request without data, or whose data carries
    // no "_t", has no type and is never returned.
    eng::RefVector<GraphRequest> getRequests(int type);
    // The kept request `id`, or null.
    GraphRequest* getRequest(const std::string& id);

    // Forget one kept request (by the request's id) and save the file.
    void clearRequest(GraphRequest* request);
    void clearRequest(const std::string& id);
    // Forgets every kept request and saves the file.
    void purgeData();

  private:
    // Keeps and deletes each fetched request; saves once when there was any.
    void didFetchAppRequests(const eng::RefVector<GraphRequest>& requests);
    // Parses a request's data text in place: a JSON object replaces it, other text is removed.
    static void parseData(GraphRequest* request);

    static AppRequests* _instance;

    vexa::data::Data* data_;
};

}  // namespace vexa::facebook
