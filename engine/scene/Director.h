// The director: the scene stack, the window and design resolution, and the frame loop.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/RefVector.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace eng {

class Node;
class Scene;
class Touch;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

// One process-wide director, made on first use and never destroyed. Main thread only.
//
// Scene changes take effect at the next frame, between the schedule update and drawing: the
// leaving scene gets onExit, then cleanup unless it is still on the stack (covered by a push),
// and is released; then the new one gets onEnter. Changes within one frame that leave the
// running scene on top change nothing for it; a scene popped or replaced before it ever ran is
// cleaned up at once.
class Director {
  public:
    static Director& instance();

    // ---- scene stack ----
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    // Pops the top scene; popping the last one ends the director's scenes (see hasScenes()).
    void popScene();
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    std::size_t getSceneCount() const { return stack_.size(); }
    bool hasScenes() const { return runningScene_ != nullptr || nextScene_ != nullptr; }

    // ---- window and design resolution ----
    // The window (frame) size in pixels; 960 x 640 until the host says otherwise.
    void setFrameSize(const Size& size);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The window size in design units.
    const Size& getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    // Design units, top-left origin and y down (window) <-> scene, bottom-left origin and y up.
    Vec2 convertToGL(const Vec2& pointInView) const;
    Vec2 convertToUI(const Vec2& scenePoint) const;
    // Window pixels to design units (still top-left origin).
    Vec2 convertFrameToView(const Vec2& framePoint) const;
    // The mapping behind it: window pixel = viewport origin + design point * scale, both with
    // the origin top-left.
    const Vec2& getViewportOrigin() const { return viewportOrigin_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // ---- frame loop ----
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // Stops the loop: mainLoop() then runs no schedules, actions, main-thread tasks, scene
    // changes or drawing, and only drains the autorelease pool.
    void stopAnimation() { animating_ = false; }
    // Restarts the loop; the first frame after it advances no time.
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // One frame: schedules and actions, scene change, drawing, end-of-frame pool drain.
    void mainLoop();
    float getDeltaTime() const { return deltaTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }
    // The nodes drawn in the last frame, back to front.
    const std::vector<Node*>& getLastDrawList() const { return drawList_; }
    // Called each frame that draws, with the new draw list, before the frame's pool drains: a
    // renderer draws it there. One handler at a time; an empty one removes it, and so does
    // reset().
    using DrawHandler = std::function<void(const std::vector<Node*>& drawList)>;
    void setDrawHandler(DrawHandler handler) { drawHandler_ = std::move(handler); }

    // ---- touches, in window pixels (top-left origin) ----
    void touchBegan(int id, const Vec2& framePoint);
    void touchMoved(int id, const Vec2& framePoint);
    void touchEnded(int id, const Vec2& framePoint);
    void touchCancelled(int id, const Vec2& framePoint);

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

    // Ends every scene and clears schedules, actions, listeners and touches, then restores the
    // default window; tests use it between cases.
    void reset();

  private:
    Director();
    void dropTopScene();
    void applyNextScene();
    void updateDesignLayout();
    void dispatchTouch(int code, int id, const Vec2& framePoint);

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;

    RefVector<Scene> stack_;
    Scene* runningScene_ = nullptr;  // retained
    Scene* nextScene_ = nullptr;     // not retained: held by the stack
    bool nextSceneEnds_ = false;

    Size frameSize_{960, 640};
    Size designSize_{960, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    Size winSize_{960, 640};
    Size visibleSize_{960, 640};
    Vec2 visibleOrigin_;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 viewportOrigin_;

    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool nextDeltaZero_ = true;
    double lastFrameTime_ = 0;
    float deltaTime_ = 0;
    unsigned long totalFrames_ = 0;
    std::vector<Node*> drawList_;
    DrawHandler drawHandler_;
    std::map<int, Touch*> touches_;  // retained while down
};

}  // namespace eng
