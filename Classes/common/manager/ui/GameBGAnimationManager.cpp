// The city scenery manager: its instance, the builder of each city and the preload lists.
#include "common/manager/ui/GameBGAnimationManager.h"

#include "common/utils/CommonUtils.h"
#include "model/RoadmapPoint.h"
#include "model/World.h"

// Builds the animated scenery of a city on a given layer and tells which files to load for it
// beforehand. Both jobs look up a table by city number, 0 to 24, one holding builder methods and
// the other file lists. The two tables must keep the same order of cities, or a city would preload
// the files of another. One shared instance, made on first use, remembers the layer for the
// builders.
GameBGAnimationManager* GameBGAnimationManager::_instance = nullptr;

namespace {

// City numbers, counted from 0: ten cities come before India, and the five from 10 to 14 share one
// sheet.
const int kIndiaFirstLevel = 10;
const int kIndiaLastLevel = 14;
const int kNairobiLeafSheets = 4;

// Pictures are complete file names, while a sheet base stops after its dot and carries no
// extension.
struct CityFiles {
    std::vector<std::string> pictures;
    std::vector<std::string> sheetBases;
};

std::vector<std::string> nairobiSheetBases() {
    std::vector<std::string> bases = {"kenya/nairobi/giraffe_animation/nairobi_giraffe_0@2x.",
                                      "kenya/nairobi/giraffe_animation/nairobi_giraffe_1@2x."};
    // Appends nairobi_leaves_0 to nairobi_leaves_3 after the two giraffe sheets, six bases in all.
    for (int i = 0; i < kNairobiLeafSheets; ++i) {
        bases.push_back(string_format("kenya/nairobi/leaves_animation/nairobi_leaves_%d@2x.", i));
    }
    return bases;
}

// What the loading screen puts into the caches before a game in each city. Kamakura lists a
// sun it does not draw, and the Indian cities leave their landscapes to be loaded on use.
std::vector<CityFiles> makePreloadTable() {
    // An entry's position is its city number, so these ten are cities 0 to 9, and one inserted or
    // removed here shifts every later city.
    std::vector<CityFiles> table = {
        {{"greece/athens/acropolis@2x.png", "greece_cloud@2x.png"},
         {"greece/athens/athens_trees@2x."}},
        {{"greece/thessaloniki/thessaloniki@2x.png", "greece_cloud@2x.png"}, {}},
        {{"greece/thebes/thebes@2x.png"},
         {"greece/thebes/horse/thebes_horse_0@2x.", "greece/thebes/horse/thebes_horse_1@2x."}},
        {{"greece/colossus/colossus@2x.png", "greece/santorini/santorini_boat@2x.png"}, {}},
        {{"greece/santorini/santorini@2x.png", "greece/santorini/santorini_boat@2x.png"}, {}},
        {{"uk/london/tower_bridge@2x.png", "uk/london/red_bus@2x.png"}, {}},
        {{"uk/liverpool/liverpool@2x.png"}, {}},
        {{"uk/manchester/manchester@2x.png", "uk/manchester/manchester_wheel@2x.png",
          "uk/manchester/manchester_cloud@2x.png", "uk/manchester/manchester_cloud@2x.png",
          "uk/manchester/manchester_cloud@2x.png"},
         {}},
        {{"uk/edinburgh/edinburgh@2x.png"}, {"uk/cloud/uk_cloud@2x."}},
        {{"uk/north_angle/north_angle@2x.png"},
         {"uk/north_angle/animation/north_angle_animation_0@2x.",
          "uk/north_angle/animation/north_angle_animation_1@2x.", "uk/cloud/uk_cloud@2x."}},
    };
    // Must run after the ten entries above and before the Japanese ones are added, since push_back
    // gives each entry its number. Changing the range's length would also move Japan and Kenya.
    for (int level = kIndiaFirstLevel; level <= kIndiaLastLevel; ++level) {
        table.push_back({{}, {"india/common_images/india_common_images."}});
    }
    // Appended last, these take the numbers 15 (Tokyo) to 24 (Watamu), matching the builders'
    // order.
    const std::vector<CityFiles> japanAndKenya = {
        {{"japan/tokyo/tokyo@2x.png", "japan/japan_sun@2x.png"}, {}},
        {{"japan/kamakura/kamakura@2x.png", "japan/japan_sun@2x.png", "japan/japan_cloud@2x.png"},
         {}},
        {{"japan/kyoto/kyoto@2x.png", "japan/japan_sun@2x.png", "japan/japan_cloud@2x.png"}, {}},
        {{"japan/hiroshima/hiroshima@2x.png", "japan/japan_sun@2x.png", "japan/japan_cloud@2x.png"},
         {}},
        {{"japan/fuji/fuji@2x.png", "japan/japan_sun@2x.png"}, {}},
        {{"kenya/nairobi/nairobi@2x.png"}, nairobiSheetBases()},
        {{"kenya/masai_mara/masai_mara@2x.png", "kenya/masai_mara/masai_mara_sun@2x.png"}, {}},
        {{"kenya/lake_nakuru/lake_nakuru@2x.png"},
         {"kenya/lake_nakuru/flamingo/flamingo_1_0@2x.",
          "kenya/lake_nakuru/flamingo/flamingo_1_1@2x.",
          "kenya/lake_nakuru/flamingo/flamingo_2_0@2x.",
          "kenya/lake_nakuru/flamingo/flamingo_2_1@2x.",
          "kenya/lake_nakuru/flamingo/flamingo_3@2x."}},
        {{"kenya/gede_ruins/gede_ruins@2x.png", "kenya/gede_ruins/gede_ruines_bush@2x.png",
          "kenya/gede_ruins/gede_ruines_leftcloud@2x.png",
          "kenya/gede_ruins/gede_ruines_rightcloud@2x.png"},
         {}},
        {{"kenya/watamu_marine/watamu_marine@2x.png", "kenya/watamu_marine/turtle@2x.png",
          "kenya/watamu_marine/watamu_marine_fish@2x.png"},
         {}},
    };
    table.insert(table.end(), japanAndKenya.begin(), japanAndKenya.end());
    return table;
}

}  // namespace

GameBGAnimationManager* GameBGAnimationManager::getInstance() {
    // The test and the creation are not synchronized, so calls are expected from a single thread.
    if (_instance == nullptr) {
        _instance = new GameBGAnimationManager();
    }
    return _instance;
}

void GameBGAnimationManager::buildScenery(eng::Node* layer, int level) {
    using Builder = void (GameBGAnimationManager::*)();
    // Pointers to member functions indexed by city number, built on the first call only: 0 is
    // Athens, 10 Delhi, 15 Tokyo, 20 Nairobi. A new city needs its entry at the same position here
    // and in makePreloadTable.
    static const std::vector<Builder> builders = {
        &GameBGAnimationManager::showAnimationForAthens,
        &GameBGAnimationManager::showAnimationForThessaloniki,
        &GameBGAnimationManager::showAnimationForThebes,
        &GameBGAnimationManager::showAnimationForColossus,
        &GameBGAnimationManager::showAnimationForSantorini,
        &GameBGAnimationManager::showAnimationForLondon,
        &GameBGAnimationManager::showAnimationForLiverpool,
        &GameBGAnimationManager::showAnimationForManchester,
        &GameBGAnimationManager::showAnimationForEdinburgh,
        &GameBGAnimationManager::showAnimationForNorthAngle,
        &GameBGAnimationManager::showAnimationForDelhi,
        &GameBGAnimationManager::showAnimationForAgra,
        &GameBGAnimationManager::showAnimationForBhopal,
        &GameBGAnimationManager::showAnimationForBangalore,
        &GameBGAnimationManager::showAnimationForMumbai,
        &GameBGAnimationManager::showAnimationForTokyo,
        &GameBGAnimationManager::showAnimationForKamakura,
        &GameBGAnimationManager::showAnimationForKyoto,
        &GameBGAnimationManager::showAnimationForHiroshima,
        &GameBGAnimationManager::showAnimationForFuji,
        &GameBGAnimationManager::showAnimationForNairobi,
        &GameBGAnimationManager::showAnimationForMasaiMara,
        &GameBGAnimationManager::showAnimationForLakeNakuru,
        &GameBGAnimationManager::showAnimationForGedeRuines,
        &GameBGAnimationManager::showAnimationForWatamuMarine,
    };
    // Set before the builder runs, because builders take no arguments and the layer can reach them
    // only through the member. It is replaced even when the layer is null or the level is no city,
    // in which case nothing is built.
    layer_ = layer;
    // The city test also keeps negative numbers from becoming huge indexes in the cast. Should
    // isCity accept a number beyond the table, `at` throws instead of reading past the end.
    if (layer_ != nullptr && world::isCity(level)) {
        (this->*builders.at(static_cast<std::size_t>(level)))();
    }
}

GameBGAnimationManager::FileLists GameBGAnimationManager::getFileListsForRoadmapPoint(
    RoadmapPoint* point) const {
    // Built on the first call and kept, so later calls only copy one city's lists out of it.
    static const std::vector<CityFiles> table = makePreloadTable();
    // Two empty lists are returned for a null point or a level that is no city, so a caller can
    // read element 0 (pictures) and element 1 (sheet bases) in every case.
    if (point == nullptr || !world::isCity(point->getLevel())) {
        return FileLists(2);
    }
    const CityFiles& city = table.at(static_cast<std::size_t>(point->getLevel()));
    return {city.pictures, city.sheetBases};
}
