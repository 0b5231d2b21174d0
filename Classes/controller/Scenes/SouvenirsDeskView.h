// One country's shelf of the souvenir screen.
#pragma once

#include "engine/scene/Sprite.h"

// A sprite without a picture of its own holding, in its own coordinates: the shelf picture
// standing on y 0 and the ribbon with the country's name 270 above it, both centred on the
// window's width, and the souvenirs earned in the country's reached cities standing on the
// shelf, slot i at x = (i + 1)·140 + i·30. Empty slots show nothing. The souvenirs are read
// once, when it is made.
class SouvenirsDeskView : public eng::Sprite {
  public:
    // `country` 0 to 4 ("Greece", "UK", "India", "Japan", "Kenya"); any other country gets an
    // empty name and no souvenirs. Null when the sprite cannot be made.
    static SouvenirsDeskView* create(int country);

    explicit SouvenirsDeskView(int countryIndex);
    bool init() override;

    // The ribbon's height at scale 1 plus 270: the same for every shelf.
    float getHeight() const { return height; }

  private:
    void addSouvenirs();

    int country;
    float height = 0;
};
