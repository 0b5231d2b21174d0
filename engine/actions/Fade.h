// Opacity changes over time.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace eng {

class FadeTo : public IntervalAction {
  public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;

  protected:
    std::uint8_t toOpacity_ = 255;
    std::uint8_t fromOpacity_ = 255;
};

// Fades from the current opacity to fully opaque.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    Action* reverse() const override;
};

// Fades from the current opacity to fully transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    Action* reverse() const override;
};

}  // namespace eng
