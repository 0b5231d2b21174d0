// The common base of the main menu and the settings, contact and network screens.
#pragma once

#include "engine/scene/Layer.h"

// A full-window sky background: a colour layer of (129, 199, 238) and the square pattern
// "squares.png" centred on the window's lower-left corner, both added at z 0 by the
// constructor, so whatever a subclass adds afterwards draws above them. No factory of its own:
// each screen has one.
class BaseMenuLayer : public eng::Layer {
  public:
    BaseMenuLayer();
    ~BaseMenuLayer() override;
    // The engine layer's initialisation.
    bool init() override;

    // The two decorative dot rows under a screen title: 33 dots from (240, H - 120) and 43 from
    // (165, H - 150), 15 apart, at z 500 (76 children, above anything at a lower z).
    void addTopDotLines();
};
