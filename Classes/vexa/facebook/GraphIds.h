// Ids that Facebook hands over, checked before they become file names or Graph paths.
#pragma once

#include <string>

namespace vexa::facebook {

// Whether `id` is a plain Graph id: not empty, and only ASCII letters, digits and "_" (user ids
// are digits, app-request ids digits joined by "_"). Anything else, "/" or ".." above all,
// could lead a file name out of its folder or a Graph path to another object.
bool isPlainGraphId(const std::string& id);

}  // namespace vexa::facebook
