// Opening the window and its renderer, pumping its events, reading its pixels.
#include "engine/render/GameWindow.h"

#include <SDL.h>

#include <algorithm>

namespace eng {
namespace render {
namespace {

constexpr int kDefaultWidth = 1440;
constexpr int kDefaultHeight = 960;

// The default size, shrunk evenly to fit the display's usable area.
void fitDisplay(int& width, int& height) {
    width = kDefaultWidth;
    height = kDefaultHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    const float shrink = std::min({1.0f, usable.w * 0.9f / static_cast<float>(width),
                                   usable.h * 0.9f / static_cast<float>(height)});
    width = static_cast<int>(static_cast<float>(width) * shrink);
    height = static_cast<int>(static_cast<float>(height) * shrink);
}

// Without a display SDL falls back to drivers that show nothing; a window there would run
// unseen, so they count only when asked for by name (SDL_VIDEODRIVER).
bool showsNothing(const char* driver) {
    const bool asked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    return !asked && driver != nullptr &&
           (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const Options& options, std::string& error) {
    // Asked first: the display libraries print their own complaints when they find none.
    if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    // An X display alone: SDL's other drivers would only add their own complaints.
    if (SDL_getenv("WAYLAND_DISPLAY") == nullptr && SDL_getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (showsNothing(SDL_GetCurrentVideoDriver())) {
        error = std::string("no display to open a window on (only SDL's \"") +
                SDL_GetCurrentVideoDriver() + "\" driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    int width = options.width;
    int height = options.height;
    if (width <= 0 || height <= 0)
        fitDisplay(width, height);
    const Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (options.software) {
        // The window's own surface, not one emulated on a GPU texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Renderer* sdl =
        options.software
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)
            : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdl == nullptr && !options.software)
        sdl = SDL_CreateRenderer(window, -1, 0);  // whatever the display offers
    if (sdl == nullptr) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<GameWindow>(
        new GameWindow(window, std::make_unique<Renderer>(sdl, !options.software)));
}

GameWindow::GameWindow(SDL_Window* window, std::unique_ptr<Renderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

GameWindow::~GameWindow() {
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::handleEvents(int waitMilliseconds) {
    SDL_Event event;
    bool more = waitMilliseconds > 0 ? SDL_WaitEventTimeout(&event, waitMilliseconds) != 0
                                     : SDL_PollEvent(&event) != 0;
    while (more) {
        if (input_.handle(event, getSize()) == WindowInput::Outcome::Quit)
            return false;
        more = SDL_PollEvent(&event) != 0;
    }
    return true;
}

void GameWindow::present() {
    SDL_RenderPresent(renderer_->getSdlRenderer());
}

std::vector<std::uint8_t> GameWindow::readPixels(int& width, int& height) const {
    SDL_GetRendererOutputSize(renderer_->getSdlRenderer(), &width, &height);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer_->getSdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             rgba.data(), width * 4) != 0)
        rgba.clear();
    return rgba;
}

Size GameWindow::getSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace render
}  // namespace eng
