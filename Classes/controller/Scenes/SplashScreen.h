// The first screen of a launch: the launch picture for half a second, then the login screen.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

// A light-blue backdrop under the centred launch picture "splash/launch_image@2x.png"; no
// buttons, no input. Each time the layer enters the stage it schedules endScene once, 0.5 s
// later (in practice once per launch), whatever the player does meanwhile.
class SplashScreen : public eng::Layer {
  public:
    // A new scene whose only child is a new splash layer; not yet running. The launch hands it
    // to the director as the first scene.
    static eng::Scene* createScene();
    // Null when the layer cannot be made.
    static SplashScreen* create();

    // The engine layer's initialisation, then the backdrop and the picture, laid out on the
    // visible size. False only when the former fails. A missing picture leaves an empty sprite.
    bool init() override;
    // The node's entering, then endScene in 0.5 s.
    void onEnter() override;
    // Replaces the running scene by a new scene holding a new login layer; the argument is not
    // used.
    void endScene(float elapsed);
};
