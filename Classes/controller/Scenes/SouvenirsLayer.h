// The souvenir screen: one shelf per country in a vertical scroll view.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Label;
namespace ui {
class ScrollView;
}
}  // namespace eng
class QNButton;

// The shelves stack from "Kenya" at the bottom to "Greece" at the top, under the title
// "Souvenirs" and two dot rows, all inside the scroll view, whose inner height is 5 shelves
// plus 150; the close button stays in the window's top-right corner and pops the running
// scene. The earned souvenirs are read once, when the screen is made.
class SouvenirsLayer : public eng::Layer {
  public:
    // Null when the layer cannot be made.
    static SouvenirsLayer* create();
    bool init() override;

    // The two dot rows 80 and 110 below the title, scrolling with the shelves.
    void addTopDotLines();

  private:
    // Adds the five shelves to the scroll view and sizes its inner container; returns the height
    // of one shelf.
    float addShelves();

    QNButton* closeButton = nullptr;
    eng::Label* titleLabel = nullptr;
    eng::ui::ScrollView* scrollView = nullptr;
};
