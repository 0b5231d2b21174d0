// The sparkle animation of the dialogs that celebrate, and the unloading of its sheet.
#pragma once

#include "engine/base/Vec2.h"

namespace eng {
class Sprite;
}

namespace dialogs {

extern const char* const kSparkleSheet;  // "sparklingstars.plist"

// An empty sprite at `position` (scale 1) for the dialog to add. It loads the sheet into the
// sprite-frame cache and runs its frames "sparklingstars_1.png" to "sparklingstars_91.png"
// (3/91 s each, 3 s a pass) `passes` times, then removes itself from its parent with cleanup.
// Frames missing from the cache (one log line each) are left out.
eng::Sprite* makeSparkles(eng::Vec2 position, unsigned passes);

// Removes the sheet's frames from the sprite-frame cache, then every frame that nothing uses
// any more; harmless when the sheet was never loaded.
void unloadSparkleSheet();

}  // namespace dialogs
