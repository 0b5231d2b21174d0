// Frame animations: a list of sprite frames shown one after another on a sprite.
#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefVector.h"
#include "engine/resources/SpriteFrame.h"

namespace eng {

// The frames, the time each is shown and how many times the list plays per run.
class Animation : public Object {
  public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops = 1);
    bool init() { return true; }

    const RefVector<SpriteFrame>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Puts the frame the sprite showed before back when the animation stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One pass over the frames, in seconds.
    float getDuration() const;

  private:
    RefVector<SpriteFrame> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Plays an animation on a sprite target; it lasts the pass time times the loops and leaves the
// last frame shown.
class Animate : public IntervalAction {
  public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* reverse() const override;
    Animation* getAnimation() const { return animation_; }

  private:
    Animation* animation_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;
    int shownIndex_ = -1;
};

}  // namespace eng
