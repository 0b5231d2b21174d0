// The shape of the voyage: its cities, countries and deals, and what each city and country
// brings to the screens.
#pragma once

#include <array>

#include "engine/base/Colour.h"

// A road-map point is a city, 0 to 24 in voyage order; five cities make a country (Greece, the
// UK, India, Japan, Kenya) and each city has five deals, its sub-levels 0 to 4.
namespace world {

constexpr int kCountryCount = 5;
constexpr int kCitiesPerCountry = 5;
constexpr int kCityCount = kCountryCount * kCitiesPerCountry;
constexpr int kDealsPerCity = 5;
// Complexity indexes run from 1 to this.
constexpr int kDealCount = kCityCount * kDealsPerCity;

// Whether `point` is one of the 25 cities.
constexpr bool isCity(int point) {
    return point >= 0 && point < kCityCount;
}

// The country of `point`: 0 for points 0 to 4, ..., 4 for points 20 to 24.
constexpr int countryOf(int point) {
    return point / kCitiesPerCountry;
}

// The city's place within its country, 0 to 4.
constexpr int placeInCountry(int point) {
    return point % kCitiesPerCountry;
}

// The deal of sub-level `subLevel` of `point` counted over the whole voyage: point * 5 +
// sub-level + 1, so 1 for the first deal of Athens and 125 for the last one of Watamu Marine.
constexpr int complexityIndex(int point, int subLevel) {
    return point * kDealsPerCity + subLevel + 1;
}

struct City {
    const char* name;
    // The colour of the board behind the cards and of the card corners.
    eng::Rgba colour;
    // Prefix of the themed card backs, ending in "_".
    const char* cardBackPrefix;
    // The picture of the purchase dialog.
    const char* buyPicture;
    const char* souvenirLabel;
    const char* souvenirPicture;
};

struct Country {
    const char* name;
    // Folder of the card pictures, ending in "/", and the sheet of the 52 card faces.
    const char* cardsRootPath;
    const char* cardSheet;
    // The background tracks, "%d" numbered 1 to trackCount.
    const char* trackFormat;
    int trackCount;
    // The picture under the souvenir in the souvenir dialog.
    const char* souvenirBackdrop;
};

// clang-format off
inline constexpr std::array<City, kCityCount> kCities = {{
    {"Athens", {176, 199, 91, 255}, "cards/greece/athens_", "buy_dialog/athens@2x.png",
     "Ancient column", "gifts/gift_greece_1@2x.png"},
    {"Thessaloniki", {27, 49, 91, 255}, "cards/greece/thessaloniki_",
     "buy_dialog/thessaloniki@2x.png", "Spartan mug", "gifts/gift_greece_2@2x.png"},
    {"Thebes", {84, 121, 181, 255}, "cards/greece/thebes_", "buy_dialog/thebes@2x.png",
     "Ancient statue", "gifts/gift_greece_3@2x.png"},
    {"Rhodes", {84, 121, 181, 255}, "cards/greece/colossus_", "buy_dialog/rhodos@2x.png",
     "Santorini magnet", "gifts/gift_greece_4@2x.png"},
    {"Santorini", {177, 195, 221, 255}, "cards/greece/santorini_", "buy_dialog/santorini@2x.png",
     "Ancient vase", "gifts/gift_greece_5@2x.png"},
    {"London", {121, 172, 211, 255}, "cards/uk/london_", "buy_dialog/london@2x.png",
     "Teapot", "gifts/gift_uk_1@2x.png"},
    {"Liverpool", {121, 172, 211, 255}, "cards/uk/liverpool_", "buy_dialog/liverpool@2x.png",
     "Book collection", "gifts/gift_uk_2@2x.png"},
    {"Manchester", {14, 113, 173, 255}, "cards/uk/manchester_", "buy_dialog/manchester@2x.png",
     "Telephone box", "gifts/gift_uk_3@2x.png"},
    {"Edinburgh", {255, 165, 6, 255}, "cards/uk/edinbourgh_", "buy_dialog/edinburgh@2x.png",
     "Scottish bagpipe", "gifts/gift_uk_4@2x.png"},
    {"Gateshead", {132, 150, 29, 255}, "cards/uk/north_angle_", "buy_dialog/north_angle@2x.png",
     "Umbrella", "gifts/gift_uk_5@2x.png"},
    {"New Delhi", {32, 188, 195, 255}, "cards/india/delhi_", "buy_dialog/delhi@2x.png",
     "Indian vase", "gifts/gift_india_1@2x.png"},
    {"Agra", {249, 149, 105, 255}, "cards/india/agra_", "buy_dialog/agra@2x.png",
     "Elephant", "gifts/gift_india_2@2x.png"},
    {"Bhopal", {214, 105, 153, 255}, "cards/india/bhopal_", "buy_dialog/bhopal@2x.png",
     "Naga", "gifts/gift_india_3@2x.png"},
    {"Bangalore", {114, 105, 173, 255}, "cards/india/bangalore_", "buy_dialog/bangalore@2x.png",
     "Jewelry box", "gifts/gift_india_4@2x.png"},
    {"Mumbai", {65, 185, 131, 255}, "cards/india/mumbai_", "buy_dialog/mumbai@2x.png",
     "Yogi statue", "gifts/gift_india_5@2x.png"},
    {"Tokyo", {220, 134, 130, 255}, "cards/japan/tokyo_", "buy_dialog/tokyo@2x.png",
     "Sushi magnet", "gifts/gift_japan_1@2x.png"},
    {"Kamakura", {13, 107, 140, 255}, "cards/japan/kamakura_", "buy_dialog/kamakura@2x.png",
     "Kokeshi doll", "gifts/gift_japan_2@2x.png"},
    {"Kyoto", {125, 165, 47, 255}, "cards/japan/kyoto_", "buy_dialog/kyoto@2x.png",
     "Katana samurai", "gifts/gift_japan_3@2x.png"},
    {"Miyajima Hiroshima", {82, 177, 206, 255}, "cards/japan/hiroshima_",
     "buy_dialog/hiroshima@2x.png", "Fan", "gifts/gift_japan_4@2x.png"},
    {"Honshu Island", {163, 184, 214, 255}, "cards/japan/fuji_", "buy_dialog/fuji@2x.png",
     "Red lantern", "gifts/gift_japan_5@2x.png"},
    {"Nairobi National Park", {153, 153, 0, 255}, "cards/kenya/nairobi_",
     "buy_dialog/nairobi@2x.png", "Djembe drum", "gifts/gift_kenya_1@2x.png"},
    {"Masai Mara", {232, 170, 61, 255}, "cards/kenya/masai_mara_", "buy_dialog/masai_mara@2x.png",
     "Collar necklace", "gifts/gift_kenya_2@2x.png"},
    {"Lake Nakuru", {0, 153, 153, 255}, "cards/kenya/nakuru_", "buy_dialog/lake_nakuru@2x.png",
     "Shield", "gifts/gift_kenya_3@2x.png"},
    {"Gede-Ruines", {102, 51, 51, 255}, "cards/kenya/gede_ruines_",
     "buy_dialog/gede_ruines@2x.png", "Lulua mask", "gifts/gift_kenya_4@2x.png"},
    {"Watamu Marine", {10, 142, 192, 255}, "cards/kenya/watamu_marines_",
     "buy_dialog/watamu_marines@2x.png", "Hunting spear", "gifts/gift_kenya_5@2x.png"},
}};

inline constexpr std::array<Country, kCountryCount> kCountries = {{
    {"Greece", "cards/greece/", "cards/greece/greece_cards.plist",
     "game_sounds/greece/greece_sound_%d.mp4", 6, "gift_dialog/gift_greece@2x.png"},
    {"UK", "cards/uk/", "cards/uk/uk_cards.plist",
     "game_sounds/uk/uk_sound_%d.mp4", 6, "gift_dialog/gift_uk@2x.png"},
    {"India", "cards/india/", "cards/india/india_cards.plist",
     "game_sounds/india/india_sound_%d.mp4", 7, "gift_dialog/gift_india@2x.png"},
    {"Japan", "cards/japan/", "cards/japan/japan_cards.plist",
     "game_sounds/japan/japan_sound_%d.mp4", 7, "gift_dialog/gift_japan@2x.png"},
    {"Kenya", "cards/kenya/", "cards/kenya/kenya_cards.plist",
     "game_sounds/kenya/kenya_sound_%d.mp4", 6, "gift_dialog/gift_kenya@2x.png"},
}};
// clang-format on

// City `point` and country `country`; either index must be in range.
constexpr const City& city(int point) {
    return kCities[static_cast<std::size_t>(point)];
}
constexpr const Country& country(int country) {
    return kCountries[static_cast<std::size_t>(country)];
}

}  // namespace world
