// The catalogue reply written from stored patterns, so that every deal in it is a real one.
#include "support/StoredDealsReply.h"

#include "common/utils/CommonUtils.h"
#include "support/DatabaseTest.h"

namespace testing_support {

std::string storedDealsReply(int count, int firstId, int complexity) {
    std::string patterns;
    int id = firstId;
    const std::string sql =
        string_format("SELECT pattern FROM shuffle ORDER BY id LIMIT %d", count);
    for (const std::string& pattern : rowsAsText(sql.c_str())) {
        patterns += string_format("%s{\"pattern\":\"%s\",\"id\":%d}", patterns.empty() ? "" : ",",
                                  pattern.c_str(), id++);
    }
    return string_format("{\"status\":\"OK\",\"shuffles\":[{\"complexity\":%d,\"patterns\":[%s]}]}",
                         complexity, patterns.c_str());
}

}  // namespace testing_support
