// The first-run overlay: dims the road map but for one button, and points at it.
#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Layer.h"

// Covers the layer it is added to (its parent) with four dim strips around a circular button
// near the bottom-right corner, an arrow and the words "Click here". While it is on stage only
// its button takes touches: entering pauses the event listeners of the parent and everything
// under it. A tap on the button (touch ended) gives the parent its touches back, calls the
// callback when set, then removes the overlay with clean-up, which destroys it; the callback
// can therefore open something on the parent that takes touches at once.
//
// Add it to the layer to cover at (0, 0) with anchor (0, 0); the road map uses z 1000.
class IntroLayer : public eng::Layer {
  public:
    using Callback = std::function<void()>;

    // Null when the overlay cannot be made.
    static IntroLayer* create();

    // The layer's initialisation, then the button, the strips, the arrow and the label, laid
    // out on the window size. False when the layer or the button cannot be made.
    bool init() override;
    void onEnter() override;

    // A copy of the callback; empty until set.
    virtual Callback getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }

  private:
    void addDimStrips(float buttonWidth, float buttonHeight);
    void onButtonTapped();

    Callback callback_;
};
