// The network screen: a Twitter and a Facebook button without actions yet.
#pragma once

#include "controller/Scenes/BaseMenuLayer.h"

// Nothing opens it: it has no factory, and a caller constructs it and runs init() as the other
// screens' factories do. Its Twitter and Facebook buttons only click; the close button pops the
// running scene.
class NetworkLayer : public BaseMenuLayer {
  public:
    // Builds the whole screen.
    NetworkLayer();
    ~NetworkLayer() override;

    // The Twitter, Facebook and close buttons with their handlers.
    void initializeButtons();
};
