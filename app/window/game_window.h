#pragma once
// The SDL window with its OpenGL context: OpenGL 3.3 core where the machine has it, else OpenGL ES 3.0 (the same
// drawing code runs on both). Resizable, fullscreen on request, vsync when the driver offers it.
#include "app/window/window_options.h"
#include "platform/math/types.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace mg {

class GameWindow {
public:
    // Null with `error` set when there is no display or no usable OpenGL.
    static std::unique_ptr<GameWindow> open(const WindowOptions& options, const std::string& title, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    Vec2 windowSize() const;    // SDL's window units (mouse coordinates)
    Vec2 drawableSize() const;  // pixels
    bool fullscreen() const;
    void toggleFullscreen();
    void setFullscreen(bool on);
    // A window (not fullscreen) of that many window units, kept on its display.
    void setSize(int width, int height);
    void swap();
    // "OpenGL 3.3 core" or "OpenGL ES 3.0", with the driver's renderer name.
    const std::string& description() const { return description_; }

private:
    GameWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string description_;
};

// Why no window the player could see can be opened here ("" when one can): no display, or only SDL's drivers
// that draw nowhere (unless SDL_VIDEODRIVER names one). Leaves SDL as it found it.
std::string windowUnavailable();

// Reads the window's back buffer (call before swap) into a PNG; false with `error` set when it cannot be written.
bool writeScreenshot(const std::string& file, Vec2 drawableSize, std::string& error);

}  // namespace mg
