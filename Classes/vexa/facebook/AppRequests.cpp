// The app-request store: the fetch, the parsed data, the deletes and "apprequests.plist".
#include "vexa/facebook/AppRequests.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "vexa/facebook/GraphIds.h"
#include "vexa/utils/FileUtils.h"
#include "vexa/utils/JsonUtils.h"

namespace vexa::facebook {

AppRequests* AppRequests::_instance = nullptr;

namespace {

const char* const kFileName = "apprequests.plist";
const char* const kRequests = "__requests__";
const char* const kData = "data";

// The id becomes one level of the tree: "12" gives "__requests__/12". A "/" inside an id would add
// a level, so ids from outside are checked before they are stored.
std::string requestPath(const std::string& id) {
    return std::string(kRequests) + "/" + id;
}

std::string describe(const eng::Variant& value) {
    return vexa::utils::JsonUtils::toJsonString(value);
}

// The type number of a request's data, when its data is a dictionary that carries one.
bool typeOf(const GraphRequest& request, int& type) {
    const eng::Variant& data = request.get(kData);
    if (data.type() != eng::VariantType::Map)
        return false;
    // Looking the key up, instead of reading it with a default, keeps "no type" apart from type 0:
    // getRequests(0) does not return requests that lack the key.
    const auto found = data.asMap().find(AppRequestsDataTypeKey);
    if (found == data.asMap().end())
        return false;
    type = found->second.asInt();
    return true;
}

}  // namespace

AppRequests* AppRequests::getInstance() {
    if (_instance == nullptr)
        _instance = new AppRequests();
    return _instance;
}

// The plain allocation gives this object its own reference to the data, which the destructor gives
// back with release.
AppRequests::AppRequests()
    : data_(new vexa::data::Data(eng::VariantMap(),
                                 vexa::utils::FileUtils::getDocumentPath(kFileName))) {}

AppRequests::~AppRequests() {
    data_->release();
}

void AppRequests::fetchAppRequests(const Completion& completion) {
    // The callback holds a bare this, so the store must outlive a running fetch; the one from
    // getInstance does, as it is never destroyed.
    Request* request = Request::requestForAppRequests(
        [this, completion](int error, const eng::RefVector<GraphRequest>& requests) {
            eng::log("AppRequests::fetchAppRequests - callback error = %d", error);
            // Storing comes first, so that the completion and the event's listeners already find
            // the new requests through getRequests.
            if (error == 0)
                didFetchAppRequests(requests);
            if (completion)
                completion(error, requests);
            eng::Director::instance().getEventDispatcher().dispatchCustomEvent(
                FacebookRequestsDidFetchNotification);
        });
    if (request != nullptr)
        request->execute();
}

void AppRequests::didFetchAppRequests(const eng::RefVector<GraphRequest>& requests) {
    for (GraphRequest* request : requests) {
        // Parsing changes the request object itself, so the stored map and the list later given to
        // the completion both carry the parsed data. It runs before the id check, so a skipped
        // request is parsed too.
        parseData(request);
        // The id becomes a key path here and a Graph path below: one that is not a plain id
        // could write elsewhere in the file, or delete some other Graph object.
        const std::string id = request->getId();
        if (!isPlainGraphId(id)) {
            eng::log("AppRequests::didFetchAppRequests - request with an unusable id skipped %s",
                     describe(request->getValue()).c_str());
            continue;
        }
        data_->set(requestPath(id), request->getValue());
        // The delete has no completion. If it fails, a later fetch may bring the same request
        // again, which then replaces the entry under its id instead of adding a second one.
        if (Request* deletion = Request::requestForDelete(id, nullptr))
            deletion->execute();
    }
    // One write covers the whole batch. The test looks at the fetched list, so the file is also
    // written when every request in it was skipped.
    if (!requests.empty())
        data_->save();
}

void AppRequests::parseData(GraphRequest* request) {
    const std::string text = request->getDataString();
    eng::log("AppRequests::didFetchAppRequests - data str = %s", text.c_str());
    if (text.empty())
        return;
    bool parsed = false;
    // Both the flag and the type are needed below: "[1,2]" parses but is no map, and is dropped
    // just like the text "hello".
    eng::Variant data = vexa::utils::JsonUtils::parse(text, &parsed);
    // Only an object is data the game wrote (RequestDialogBuilder); any other text is dropped.
    if (!parsed || data.type() != eng::VariantType::Map) {
        eng::log("AppRequests::didFetchAppRequests - non JSON request data (cleared) %s",
                 describe(request->getValue()).c_str());
        request->clear(kData);
        return;
    }
    // A missing type is only logged. The data is still stored, and the request is found by
    // getRequests() and getRequest, but not by getRequests(type).
    if (data.asMap().count(AppRequestsDataTypeKey) == 0) {
        eng::log("AppRequests::didFetchAppRequests - request data with no type (be aware) %s",
                 describe(request->getValue()).c_str());
    }
    request->set(kData, data);
    eng::log("AppRequests::didFetchAppRequests - parsed data = %s", describe(data).c_str());
}

eng::RefVector<GraphRequest> AppRequests::getRequests() {
    eng::RefVector<GraphRequest> requests;
    // With nothing kept yet this is the shared null value, which the type check turns into an
    // empty list.
    const eng::Variant& kept = data_->get(kRequests);
    if (kept.type() != eng::VariantType::Map)
        return requests;
    for (const auto& entry : kept.asMap()) {
        if (GraphRequest* request = GraphRequest::create(entry.second))
            requests.pushBack(request);
    }
    return requests;
}

eng::RefVector<GraphRequest> AppRequests::getRequests(int type) {
    eng::RefVector<GraphRequest> typed;
    for (GraphRequest* request : getRequests()) {
        int found = 0;
        if (typeOf(*request, found) && found == type)
            typed.pushBack(request);
    }
    return typed;
}

GraphRequest* AppRequests::getRequest(const std::string& id) {
    // Null stands for a missing entry, so an unknown id gives a null pointer and not an empty
    // request.
    const eng::Variant& kept = data_->get(requestPath(id));
    return kept.isNull() ? nullptr : GraphRequest::create(kept);
}

void AppRequests::clearRequest(GraphRequest* request) {
    if (request != nullptr)
        clearRequest(request->getId());
}

void AppRequests::clearRequest(const std::string& id) {
    // An unknown id leaves the tree as it was, but the file is written all the same.
    data_->clear(requestPath(id));
    data_->save();
}

void AppRequests::purgeData() {
    // Removes the whole map in one step; the next stored request creates it again, as a write
    // makes the maps missing on its way.
    data_->clear(kRequests);
    data_->save();
}

}  // namespace vexa::facebook
