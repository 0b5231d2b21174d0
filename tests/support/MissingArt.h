// The engine's log lines that tell of art it could not find.
#pragma once

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace testing_support {

// The captured lines naming a sprite frame missing from the cache, or a picture or sheet that
// could not be found, read or decoded.
std::vector<std::string> missingArtLines(const LogCapture& log);

}  // namespace testing_support
