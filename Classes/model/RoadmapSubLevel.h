// One deal of a road-map city: its state, price, stars and place within the city.
#pragma once

#include "engine/base/Object.h"

// Stored and passed as these integers.
enum class SubLevelType : int {
    Locked = 0,
    Completed = 1,  // won at least once
    Open = 2,
};

// Made with `new` and never handed to the autorelease pool; the play layer and the dialogs read
// and write the fields directly. Changing a field changes nothing in the stored progress.
class RoadmapSubLevel : public eng::Object {
  public:
    // Note the argument order: index, type, stars, price.
    RoadmapSubLevel(int atIndex, SubLevelType ofType, int withStars, int atPrice)
        : type(ofType), price(atPrice), stars(withStars), index(atIndex) {}

    SubLevelType type;
    int price;  // coins to play it; 0 once passed
    int stars;  // stars won, 0 to 3
    int index;  // 0 to 4 within the point
};
