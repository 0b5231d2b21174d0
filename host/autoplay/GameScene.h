// The game scene as the road map builds it, for the host and the benchmarks.
#pragma once

class GameLayer;
class MenuLayer;
class RoadmapPoint;

namespace autoplay {

// Makes a scene with the top bar (40 units high along the top edge, z 2) and a play layer for
// sub-level `subLevel` of `point` (50 units down, z 1) sharing one score manager, and runs it
// (or pushes it when a scene is running). The scene owns both layers; the point must outlive
// them. `bar`, when given, receives the top bar.
GameLayer* openGameScene(RoadmapPoint* point, int subLevel, MenuLayer** bar = nullptr);

}  // namespace autoplay
