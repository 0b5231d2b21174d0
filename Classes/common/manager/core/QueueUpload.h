// Uploading a queue of logged rows to the backend: the rows sent are deleted after a good reply.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Variant.h"

// POSTs the JSON text of `uploads` (the rows' upload forms, "[]" for none) to `path` and
// returns at once. After a good reply (HTTP code 1 to 399, "status" "OK") `deleteRows` gets
// exactly `ids`, then `callback` (when set) true; after any other outcome nothing is deleted
// and `callback` gets false. Rows queued while the request is under way are not among `ids`
// and stay queued.
void uploadQueuedRows(const char* path, std::vector<int> ids, const eng::VariantList& uploads,
                      std::function<void(const std::vector<int>&)> deleteRows,
                      std::function<void(bool)> callback);

// The same for records that give their row id through `id` and their upload form through
// getValueRepresentation(), sent in the given order.
template <class Record>
void uploadQueuedRecords(const char* path, const std::vector<Record*>& records,
                         int (Record::*id)() const,
                         std::function<void(const std::vector<int>&)> deleteRows,
                         std::function<void(bool)> callback) {
    std::vector<int> ids;
    eng::VariantList uploads;
    for (const Record* record : records) {
        ids.push_back((record->*id)());
        uploads.push_back(record->getValueRepresentation());
    }
    uploadQueuedRows(path, std::move(ids), uploads, std::move(deleteRows), std::move(callback));
}
