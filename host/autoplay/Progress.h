// A player's progress along the voyage, stored as the game stores it, for the host and the tests.
#pragma once

namespace autoplay {

// Stores the progress of a player who has completed points 0 to point - 1 and, with three stars
// each, the sub-levels of `point` before `subLevel`, so that this sub-level is the current deal.
// Points below the current one stay as they are. Completing a point sets the road map's
// "new_point_is_available" as a won game does; clear it when no arrival should play.
void recordProgressUpTo(int point, int subLevel);

}  // namespace autoplay
