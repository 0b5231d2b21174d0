// The animated scenery of each city behind the cards, and the art to preload for it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

class GameLayer;
class RoadmapPoint;

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// Process-wide, made on first use and kept until the process ends; main thread only.
//
// The scenery of a city is a set of sprites added to the play layer behind the cards (local z
// orders -3 to -1) with actions that run for the layer's life; nothing needs updating later.
// The manager keeps the layer it last built for, not retained.
class GameBGAnimationManager : public eng::Object {
  public:
    // Element 0: picture files for the texture cache; element 1: sprite-sheet base names, each
    // ending in "." (append "png" for the sheet's picture, "plist" for its frames).
    using FileLists = std::vector<std::vector<std::string>>;

    static GameBGAnimationManager* getInstance();

    // Builds the scenery of the layer's road-map point on the layer (see buildScenery); a layer
    // without a point gets none. The play layer calls it once, from its constructor. Defined in
    // GameBGAnimationManagerGameLayer.cpp, the one place that needs the play layer's type.
    void showAnimationForRoadmapPoint(GameLayer* layer);
    // Keeps `layer` as the one to build for, then runs the builder of city `level` (0 to 24) on
    // it; any other level builds nothing. Building twice on one layer doubles the scenery.
    // Cities with frame animations add their sheets to the sprite-frame cache themselves; Athens,
    // Edinburgh, North Angle and Nairobi take the sheets' frames out again once the animations
    // hold them, the Indian cities keep theirs for the clouds they go on making, and Lake Nakuru
    // loads nothing: its flamingos stay empty unless their sheets were preloaded.
    void buildScenery(eng::Node* layer, int level);

    // The city's preload lists, always two of them; a null point or a level outside 0 to 24
    // gives two empty lists. Not every picture a builder uses is listed.
    FileLists getFileListsForRoadmapPoint(RoadmapPoint* point) const;

  private:
    GameBGAnimationManager() = default;

    // Greece.
    void showAnimationForAthens();
    void showAnimationForThessaloniki();
    void showAnimationForThebes();
    void showAnimationForColossus();
    void showAnimationForSantorini();
    // United Kingdom.
    void showAnimationForLondon();
    void showAnimationForLiverpool();
    void showAnimationForManchester();
    void showAnimationForEdinburgh();
    void showAnimationForNorthAngle();
    // India.
    void showAnimationForDelhi();
    void showAnimationForAgra();
    void showAnimationForBhopal();
    void showAnimationForBangalore();
    void showAnimationForMumbai();
    // Japan.
    void showAnimationForTokyo();
    void showAnimationForKamakura();
    void showAnimationForKyoto();
    void showAnimationForHiroshima();
    void showAnimationForFuji();
    // Kenya.
    void showAnimationForNairobi();
    void showAnimationForMasaiMara();
    void showAnimationForLakeNakuru();
    void showAnimationForGedeRuines();
    void showAnimationForWatamuMarine();

    // A half-size sprite of the named frame of the Indian sheet, which it loads into the
    // sprite-frame cache again when a screen has emptied it (empty when the frame is not
    // there; the cache logs the name).
    eng::Sprite* spriteForIndiaWithName(std::string frameName);
    // The scenery the five Indian cities share, around their landscape picture.
    void addDynamicAnimationsForIndia(std::string landscape);
    // The layer runs this forever: after a wait drawn once, a cloud drifts by and goes.
    void startIndianCloudSpawner();

    static GameBGAnimationManager* _instance;
    eng::Node* layer_ = nullptr;
};
