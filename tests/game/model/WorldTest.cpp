// The voyage's shape: how points fall into countries and deals, and the city and country tables.
#include "model/World.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct PointCase {
    int point;
    int country;
    int place;
};

TEST(WorldTest, PointsFallIntoCountriesOfFiveCities) {
    const PointCase cases[] = {{0, 0, 0},  {4, 0, 4},  {5, 1, 0}, {7, 1, 2},
                               {14, 2, 4}, {20, 4, 0}, {24, 4, 4}};
    for (const PointCase& c : cases) {
        EXPECT_EQ(world::countryOf(c.point), c.country) << c.point;
        EXPECT_EQ(world::placeInCountry(c.point), c.place) << c.point;
    }
    EXPECT_TRUE(world::isCity(0));
    EXPECT_TRUE(world::isCity(24));
    EXPECT_FALSE(world::isCity(-1));
    EXPECT_FALSE(world::isCity(25));
}

TEST(WorldTest, ComplexityIndexesNumberEveryDealOfTheVoyageOnceInOrder) {
    EXPECT_EQ(world::complexityIndex(0, 0), 1);
    EXPECT_EQ(world::complexityIndex(7, 2), 38);
    EXPECT_EQ(world::complexityIndex(24, 4), world::kDealCount);
    int expected = 1;
    for (int point = 0; point < world::kCityCount; ++point) {
        for (int subLevel = 0; subLevel < world::kDealsPerCity; ++subLevel) {
            EXPECT_EQ(world::complexityIndex(point, subLevel), expected++);
        }
    }
}

// Each city's pictures belong to its own country: its card backs lie in the country's card
// folder and its souvenir is numbered by its place in the country.
TEST(WorldTest, EveryCityDrawsOnItsOwnCountrysArt) {
    for (int point = 0; point < world::kCityCount; ++point) {
        const world::City& city = world::city(point);
        const world::Country& country = world::country(world::countryOf(point));
        const std::string folder = country.cardsRootPath;
        EXPECT_EQ(std::string(city.cardBackPrefix).rfind(folder, 0), 0u) << city.name;
        std::string countryWord = country.name;
        for (char& c : countryWord) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(city.souvenirPicture, "gifts/gift_" + countryWord + "_" +
                                            std::to_string(world::placeInCountry(point) + 1) +
                                            "@2x.png");
        EXPECT_EQ(country.souvenirBackdrop, "gift_dialog/gift_" + countryWord + "@2x.png");
    }
}

}  // namespace
