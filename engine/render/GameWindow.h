// A real window to play in: SDL's window, a renderer on it and its input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/WindowInput.h"

struct SDL_Window;

namespace eng {
namespace render {

class GameWindow {
  public:
    struct Options {
        std::string title;
        int width = 0;  // in screen units; 0 x 0: the largest 3:2 that fits the display
        int height = 0;
        bool resizable = true;
        // The software renderer instead of the display's accelerated one (tests compare its
        // pixels with the offscreen renderer's).
        bool software = false;
    };

    // Starts SDL's video, opens the window and its renderer. Null, with one line saying why in
    // `error`, when there is no display or SDL cannot make either.
    static std::unique_ptr<GameWindow> open(const Options& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Handles the events that arrived (see WindowInput); false once quitting was asked. With
    // `waitMilliseconds` it first waits that long at most for one to arrive.
    bool handleEvents(int waitMilliseconds = 0);
    bool isInBackground() const { return input_.isInBackground(); }

    // Draws the list into the window's back buffer; present() shows it.
    void drawFrame(const std::vector<Node*>& drawList) { renderer_->drawFrame(drawList); }
    void present();
    // The back buffer as drawn (before present()), RGBA rows from the top.
    std::vector<std::uint8_t> readPixels(int& width, int& height) const;

    // The window's size in screen units.
    Size getSize() const;
    SDL_Window* getSdlWindow() const { return window_; }
    Renderer& renderer() { return *renderer_; }

  private:
    GameWindow(SDL_Window* window, std::unique_ptr<Renderer> renderer);

    SDL_Window* window_;
    std::unique_ptr<Renderer> renderer_;
    WindowInput input_;
};

}  // namespace render
}  // namespace eng
