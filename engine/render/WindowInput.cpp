// Mouse buttons and motion to touches, window events to the application's handlers.
#include "engine/render/WindowInput.h"

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/render/Letterbox.h"
#include "engine/scene/Director.h"

namespace eng {
namespace render {
namespace {

// Translates SDL events into touches, background changes and a quit answer. handle maps window
// points through framePoint and starts a touch only for a press inside the frame; fingerDown_ then
// lets motion and release through until the touch ends or is cancelled. background_ guards the two
// background methods, so repeated window events reach the application once per change.
constexpr int kFinger = 0;

// The frame point under a window point, or false when it lies on a bar beside the frame.
bool framePoint(int x, int y, const Size& windowSize, Vec2& out) {
    const Size& frame = Director::instance().getFrameSize();
    const Letterbox letterbox = Letterbox::fit(frame, windowSize.width, windowSize.height);
    // The point is set even when the answer is false: drags and releases ignore the answer, so a
    // touch begun in the frame can go on and end outside it.
    out = letterbox.toFrame(Vec2(static_cast<float>(x), static_cast<float>(y)));
    // The far edges are outside: in a frame 960 wide, x 959.5 counts and 960 does not.
    return out.x >= 0 && out.y >= 0 && out.x < frame.width && out.y < frame.height;
}

}  // namespace

WindowInput::Outcome WindowInput::handle(const SDL_Event& event, const Size& windowSize) {
    Director& director = Director::instance();
    Vec2 point;
    switch (event.type) {
        case SDL_QUIT:
            return Outcome::Quit;
        case SDL_KEYDOWN:
            return event.key.keysym.sym == SDLK_ESCAPE ? Outcome::Quit : Outcome::Continue;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !background_ &&
                framePoint(event.button.x, event.button.y, windowSize, point)) {
                fingerDown_ = true;
                lastPoint_ = point;
                director.touchBegan(kFinger, point);
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown_) {
                framePoint(event.motion.x, event.motion.y, windowSize, point);
                lastPoint_ = point;
                director.touchMoved(kFinger, point);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                // Cleared before the director is told, so isFingerDown already answers false while
                // the touch's end is handled.
                fingerDown_ = false;
                framePoint(event.button.x, event.button.y, windowSize, point);
                director.touchEnded(kFinger, point);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return Outcome::Quit;
                // Both events may come for one change; the second finds background_ set and does
                // nothing.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                // A minimised window can also come back maximised, so this counts as a return.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    enterForeground();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return Outcome::Continue;
}

void WindowInput::enterBackground() {
    if (background_)
        return;
    // The touch is cancelled before the application hears of the change. The window event has no
    // pointer position, so the last pressed or dragged point is used.
    if (fingerDown_) {
        fingerDown_ = false;
        Director::instance().touchCancelled(kFinger, lastPoint_);
    }
    background_ = true;
    if (Application* application = Application::getInstance())
        application->applicationDidEnterBackground();
}

void WindowInput::enterForeground() {
    // background_ starts false, so a shown event with no earlier hiding runs no handler.
    if (!background_)
        return;
    background_ = false;
    if (Application* application = Application::getInstance())
        application->applicationWillEnterForeground();
}

}  // namespace render
}  // namespace eng
