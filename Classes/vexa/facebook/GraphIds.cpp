// The plain-id check.
#include "vexa/facebook/GraphIds.h"

#include <algorithm>

namespace vexa::facebook {

bool isPlainGraphId(const std::string& id) {
    // Not isalnum: it follows the locale, and a file name must not.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '_';
    });
}

}  // namespace vexa::facebook
