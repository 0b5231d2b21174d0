// The loading screen: an animated backdrop shown while pictures and sprite sheets load.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
class Texture;
}  // namespace eng

// Empties the texture and sprite-frame caches, then loads every picture of `pictures` at once
// and the sheets of `sheetBases` one after another (each base name ends in "."; "png" gives
// the sheet's picture, "plist" its frames), while a 43-frame animation and "loading_sound.mp4"
// loop. At the first end of an animation cycle after everything is in the caches, the animation
// and all sound effects stop and `done` runs, exactly once; so the screen shows for at least
// one whole cycle (about 1.414 s). A picture or sheet that cannot be loaded still counts.
//
// There is no create(): construct it directly and add it to a scene of its own; the layer's own
// init() is not run, so it has no size of its own (its children cover the window). The
// construction's reference is the opener's; release it once the layer is in its scene, so that
// the scene owns the layer and the layer goes when the opener's completion takes the scene off
// the stage. Going leaves the caches alone (the next screen takes its art from them), and
// completions that arrive after that are dropped.
//
// Precondition: at least one picture or sheet; with both lists empty `done` never runs.
class LoadingLayer : public eng::Layer {
  public:
    using Callback = std::function<void()>;

    LoadingLayer(const std::vector<std::string>& pictures,
                 const std::vector<std::string>& sheetBases, Callback done);
    ~LoadingLayer() override;
    // Starts decoding the animation's sheets, so that a loading screen opened later finds them
    // ready (see eng::TextureCache::prefetchImage).
    static void prefetchArt();

    // Completion of one of the pictures; the texture is not used (null when it failed).
    void didLoadTexture(eng::Texture* texture);
    // Completion of the picture of the sheet now loading; its frames are put on this texture.
    void didLoadPlistTexture(eng::Texture* texture);

    int getLoadedCount() const { return loadedCount; }
    // Whether every picture and sheet is in the caches (the completion may still be waiting
    // for the end of the animation cycle).
    bool isEverythingLoaded() const { return isLoaded; }
    eng::Sprite* getAnimationSprite() const { return animationSprite; }

  private:
    void addBackdrop();
    void startAnimation();
    // The index in plistBases of the sheet loading now (valid once every picture is in).
    std::size_t currentSheet() const;
    void requestSheetPicture();
    // Wraps a completion so that it does nothing once this layer is gone.
    std::function<void(eng::Texture*)> completion(void (LoadingLayer::*handler)(eng::Texture*));
    void onLoadingCycleEnd();

    std::vector<std::string> textureFiles;
    std::vector<std::string> plistBases;
    int loadedCount = 0;
    Callback onLoaded;
    bool isLoaded = false;
    eng::Sprite* animationSprite = nullptr;  // a child of the layer
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
