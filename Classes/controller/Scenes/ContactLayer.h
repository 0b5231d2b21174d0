// The contact screen: the support mail and the game's Facebook, Instagram and Twitter pages.
#pragma once

#include "controller/Scenes/BaseMenuLayer.h"

// The support mail link, a build-time setting (QN_EMAIL_URL): "mailto:", the support address
// and "?Subject=Quindle%20Support", which fills in the subject line.
extern const char* const QNEmailURL;

// Four link buttons and the close button. Each link is read when tapped (a login reply after
// the screen was built counts) and handed to eng::Device::openUrl, also when the backend never
// sent it (""). The close button pops the running scene. The destructor drops the screen's own
// pictures, then every texture nothing else uses and every sprite frame from the engine's
// caches.
class ContactLayer : public BaseMenuLayer {
  public:
    // Null when the layer cannot be made.
    static ContactLayer* create();

    // Builds the whole screen.
    ContactLayer();
    ~ContactLayer() override;

    // The mail, Facebook, Instagram, Twitter and close buttons with their handlers.
    void initializeButtons();
};
