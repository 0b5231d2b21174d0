// One upload of queued rows and the deletion of what the backend took.
#include "common/manager/core/QueueUpload.h"

#include <string>
#include <utility>

#include "common/manager/core/RequestManager.h"
#include "common/utils/ReplyUtils.h"
#include "vexa/utils/JsonUtils.h"

// Posts the rows as JSON and keeps their ids inside the reply handler, so that the later deletion
// covers just what this body held.
void uploadQueuedRows(const char* path, std::vector<int> ids, const eng::VariantList& uploads,
                      std::function<void(const std::vector<int>&)> deleteRows,
                      std::function<void(bool)> callback) {
    const std::string body = vexa::utils::JsonUtils::toJsonString(uploads);
    RequestManager::getInstance()->jsonRequest(
        path, RequestMethod::POST, body,
        [ids = std::move(ids), deleteRows = std::move(deleteRows), callback = std::move(callback)](
            const eng::VariantMap* reply, int code) {
            // The null test must come first, because isGoodReply takes the map by reference.
            const bool good = reply != nullptr && isGoodReply(code, *reply);
            if (good) {
                deleteRows(ids);
            }
            // Runs after the deletion, so a callback that reads the queue again no longer finds
            // the deleted rows.
            if (callback) {
                callback(good);
            }
        });
}
