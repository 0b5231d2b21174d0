// Scene stack, resolution policy and the frame loop.
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/FrameScope.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"

namespace eng {

// Drives the frames and owns what they work on: the scheduler, actions, event dispatcher, scene
// stack and touches. Stack calls edit stack_ at once but only note the coming change in nextScene_
// or nextSceneEnds_; mainLoop has applyNextScene carry it out after the scheduler update, so a
// schedule callback can change scenes without its own scene exiting under it. The frame and design
// sizes feed updateDesignLayout, whose scales and origin also turn touch pixels into design units.
Director& Director::instance() {
    static Director* director = new Director();
    return *director;
}

Director::Director() {
    // Whichever thread first asks for the director becomes the main thread, so that first call has
    // to come from the thread that will run mainLoop.
    MainThread::adoptCurrentThread();
    // Actions are advanced by the scheduler's update, which is why mainLoop has no call for them.
    scheduler_.setSystemUpdate([this](float dt) { actionManager_.update(dt); });
    lastFrameTime_ = Clock::monotonicSeconds();
}

// ---- scene stack ----

void Director::runWithScene(Scene* scene) {
    // The stack is checked too, because a scene pushed since the last frame is on it while
    // runningScene_ is still null.
    if (runningScene_ != nullptr || !stack_.empty()) {
        ENG_ASSERT(false, "runWithScene: a scene is already running");
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr)
        return;
    // A push cancels the end left pending by popping the last scene in the same frame.
    nextSceneEnds_ = false;
    stack_.pushBack(scene);
    nextScene_ = scene;
}

void Director::popScene() {
    if (stack_.empty())
        return;
    dropTopScene();
    if (stack_.empty()) {
        nextScene_ = nullptr;
        // A null nextScene_ alone means that no change is pending, so this flag is what makes
        // mainLoop let the running scene leave.
        nextSceneEnds_ = true;
    } else {
        // If A is running and B is pushed and popped within one frame, this is A again, and
        // applyNextScene leaves A untouched.
        nextScene_ = stack_.back();
    }
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr)
        return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    nextSceneEnds_ = false;
    dropTopScene();
    stack_.pushBack(scene);
    nextScene_ = scene;
}

// The stack must not be empty, which both callers check. They also set nextScene_ afterwards,
// since it may point to the dropped scene without holding a reference.
void Director::dropTopScene() {
    // A top scene that is not the running one (pushed, or uncovered by a pop, since the last
    // frame) gets no exit when the change takes effect, so nothing else would clean it up and its
    // nodes' actions would hold them for ever. The running scene is cleaned up then.
    Scene* top = stack_.back();
    if (top != runningScene_)
        top->cleanup();
    // Comes after cleanup because the stack may hold the last reference to a scene that never ran.
    stack_.popBack();
}

void Director::applyNextScene() {
    if (nextScene_ != nullptr && nextScene_ == runningScene_) {
        nextScene_ = nullptr;  // the changes cancelled out: the running scene stays as it is
        nextSceneEnds_ = false;
        return;
    }
    // When B is pushed over a running A, A gets onExit but no cleanup, so it keeps its actions and
    // can be entered again once B is popped.
    if (runningScene_ != nullptr) {
        Scene* leaving = runningScene_;
        runningScene_ = nullptr;
        leaving->onExit();
        // A scene still on the stack is only covered; one that left it is done with.
        if (!stack_.contains(leaving))
            leaving->cleanup();
        // Gives back the reference taken when the scene entered; it may be the last one, so the
        // scene is not used after this.
        leaving->release();
    }
    if (nextScene_ != nullptr) {
        runningScene_ = nextScene_;
        runningScene_->retain();
        // Cleared before onEnter, so that a scene pushed from there stays pending for the next
        // frame.
        nextScene_ = nullptr;
        runningScene_->onEnter();
    }
    nextSceneEnds_ = false;
}

// ---- resolution ----

void Director::setFrameSize(const Size& size) {
    frameSize_ = size;
    updateDesignLayout();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    policy_ = policy;
    updateDesignLayout();
}

void Director::updateDesignLayout() {
    // A design size that is not positive keeps the previous layout and avoids dividing by zero.
    if (designSize_.width <= 0 || designSize_.height <= 0)
        return;
    // The cases below are worked for a 1280 x 720 window and a 960 x 640 design, where these
    // scales are 1.333 and 1.125. ExactFit keeps both and so distorts the picture.
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    winSize_ = designSize_;
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::NoBorder:
            // The larger scale, 1.333, fills the window and overflows it: the viewport is 1280 x
            // 853.3, and 540 of the 640 design units of height are visible, starting at 50.
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::ShowAll:
            // The smaller scale, 1.125, shows the whole design in a 1080 x 720 viewport, with a
            // 100-pixel bar on each side.
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_;
            // The height stays 640 and the width becomes 1280 / 1.125 = 1137.8, so the viewport
            // covers the window without distortion.
            winSize_.width = frameSize_.width / scaleX_;
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY_ = scaleX_;
            winSize_.height = frameSize_.height / scaleY_;
            break;
    }
    Size viewport(winSize_.width * scaleX_, winSize_.height * scaleY_);
    // Centres the viewport; the origin is negative on an axis that overflows, as with y = -66.7
    // for NoBorder above.
    viewportOrigin_ =
        Vec2((frameSize_.width - viewport.width) / 2, (frameSize_.height - viewport.height) / 2);
    visibleSize_ = Size(std::min(winSize_.width, frameSize_.width / scaleX_),
                        std::min(winSize_.height, frameSize_.height / scaleY_));
    visibleOrigin_ = Vec2((winSize_.width - visibleSize_.width) / 2,
                          (winSize_.height - visibleSize_.height) / 2);
}

Vec2 Director::convertToGL(const Vec2& pointInView) const {
    // With a height of 640, a point 100 below the top is 540 above the bottom. The same flip
    // undoes itself, so convertToUI uses the same formula.
    return Vec2(pointInView.x, winSize_.height - pointInView.y);
}

Vec2 Director::convertToUI(const Vec2& scenePoint) const {
    return Vec2(scenePoint.x, winSize_.height - scenePoint.y);
}

Vec2 Director::convertFrameToView(const Vec2& framePoint) const {
    // In the ShowAll example pixel (100, 0) becomes (0, 0), and pixels in the left bar get a
    // negative x.
    return Vec2((framePoint.x - viewportOrigin_.x) / scaleX_,
                (framePoint.y - viewportOrigin_.y) / scaleY_);
}

// ---- frame loop ----

void Director::startAnimation() {
    animating_ = true;
    nextDeltaZero_ = true;
}

void Director::mainLoop() {
    FrameScope frame;  // what the frame puts off (the store's write) happens as it ends
    if (!animating_) {
        // Stopped (the application is in the background): no time passes and nothing runs or is
        // drawn until startAnimation(); what the host's call made meanwhile is still freed.
        AutoreleasePool::current().drain();
        return;
    }
    const double now = Clock::monotonicSeconds();
    deltaTime_ = nextDeltaZero_ ? 0.0f : static_cast<float>(std::max(0.0, now - lastFrameTime_));
    lastFrameTime_ = now;
    nextDeltaZero_ = false;

    scheduler_.update(deltaTime_);
    if (nextScene_ != nullptr || nextSceneEnds_)
        applyNextScene();

    drawList_.clear();
    if (runningScene_ != nullptr)
        runningScene_->visit(drawList_);
    if (drawHandler_)
        drawHandler_(drawList_);
    ++totalFrames_;
    AutoreleasePool::current().drain();
}

// ---- touches ----

void Director::touchBegan(int id, const Vec2& framePoint) {
    dispatchTouch(static_cast<int>(TouchEvent::Code::Began), id, framePoint);
}

void Director::touchMoved(int id, const Vec2& framePoint) {
    dispatchTouch(static_cast<int>(TouchEvent::Code::Moved), id, framePoint);
}

void Director::touchEnded(int id, const Vec2& framePoint) {
    dispatchTouch(static_cast<int>(TouchEvent::Code::Ended), id, framePoint);
}

void Director::touchCancelled(int id, const Vec2& framePoint) {
    dispatchTouch(static_cast<int>(TouchEvent::Code::Cancelled), id, framePoint);
}

void Director::dispatchTouch(int codeNumber, int id, const Vec2& framePoint) {
    const auto code = static_cast<TouchEvent::Code>(codeNumber);
    const Vec2 point = convertFrameToView(framePoint);
    auto it = touches_.find(id);
    Touch* touch = nullptr;
    if (code == TouchEvent::Code::Began) {
        if (it != touches_.end()) {  // a lost end: drop the old touch
            it->second->release();
            touches_.erase(it);
        }
        touch = Touch::create(id, point);
        touch->retain();
        touches_[id] = touch;
    } else {
        if (it == touches_.end())
            return;  // no such finger is down
        touch = it->second;
        touch->moveTo(point);
    }
    touch->retain();  // kept alive through the delivery whatever the listeners do
    TouchEvent event(code, {touch});
    eventDispatcher_.dispatchTouchEvent(event);
    if (code == TouchEvent::Code::Ended || code == TouchEvent::Code::Cancelled) {
        // Looked up again because a listener may have called reset or begun a new touch with this
        // id, which makes `it` stale. In both cases the map's reference to this touch is already
        // released, so it is released here only if the entry still holds this very touch.
        auto down = touches_.find(id);
        if (down != touches_.end() && down->second == touch) {
            touches_.erase(down);
            touch->release();
        }
    }
    touch->release();
}

// ---- reset ----

void Director::reset() {
    if (runningScene_ != nullptr) {
        Scene* leaving = runningScene_;
        runningScene_ = nullptr;
        leaving->onExit();
        leaving->cleanup();
        leaving->release();
    }
    for (Scene* scene : stack_)
        scene->cleanup();
    stack_.clear();
    nextScene_ = nullptr;
    nextSceneEnds_ = false;
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    eventDispatcher_.removeAllEventListeners();
    for (auto& entry : touches_)
        entry.second->release();
    touches_.clear();
    drawList_.clear();
    drawHandler_ = nullptr;
    AutoreleasePool::current().drain();
    frameSize_ = Size(960, 640);
    designSize_ = Size(960, 640);
    policy_ = ResolutionPolicy::ExactFit;
    updateDesignLayout();
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    nextDeltaZero_ = true;
    totalFrames_ = 0;
}

}  // namespace eng
