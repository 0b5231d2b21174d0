// A deal-catalogue reply made of deals the database already holds.
#pragma once

#include <string>

namespace testing_support {

// A good reply of the catalogue download: the first `count` stored deal patterns, under the
// ids `firstId`, `firstId` + 1, ..., all of complexity `complexity`, in one group.
std::string storedDealsReply(int count, int firstId, int complexity);

}  // namespace testing_support
