/*
 * Opens an SDL window with an OpenGL context, closes it again and saves its pixels as a PNG. open
 * works in stages (SDL, SDL_ttf, window, context), and a stage that fails sets the error and lets
 * the destructor release what was already started. windowUnavailable makes the same display check
 * without creating a window. writeScreenshot reads from the current context, so it needs an open
 * window.
 */
#include "app/window/game_window.h"

#include "app/window/quiet_stderr.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace mg {
namespace {

// SDL reads these attributes when it creates the context, so they are set anew for each attempt.
// The result is null when the driver cannot provide that version.
SDL_GLContext createContext(SDL_Window* window, bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

// Without a display SDL falls back to drivers that draw nowhere; a player asked for a window they can see. Such
// a driver is fine only when SDL_VIDEODRIVER asks for it by name.
std::string invisibleVideoDriver() {
    // SDL reports no driver until its video subsystem runs, so this check comes after the init;
    // before it, the answer would be "" for lack of a name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                                      std::strcmp(driver, "evdev") == 0);
    if (!invisible || (asked && std::strcmp(asked, driver) == 0)) return {};
    return "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set or not reachable); play with --headless";
}

}  // namespace

std::string windowUnavailable() {
    std::string problem;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) problem = std::string("cannot open a window: ") + SDL_GetError();
    }
    // A failed init added no use of the subsystem, so this returns before the quit call that
    // balances a successful one.
    if (!problem.empty()) return problem;
    problem = invisibleVideoDriver();
    // SDL counts the users of a subsystem, so this gives back only the use taken above and a
    // window that is already open keeps working. The full SDL_Quit follows only when no subsystem
    // is left in use.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return problem;
}

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options, const std::string& title, std::string& error) {
    // Touches are the game's own input; SDL must not turn them into mouse events as well (and the reverse).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A fullscreen window stays visible when the player switches to another one, for example on a
    // second display.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
    }
    // From here on the object owns the SDL init: each later return of nullptr destroys it, and the
    // destructor gives the subsystems back. The failed init above returns before this point
    // because there is nothing to undo.
    std::unique_ptr<GameWindow> w(new GameWindow());
    if (const std::string problem = invisibleVideoDriver(); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    // The framebuffer attributes go before SDL_CreateWindow, since the window's pixel format is
    // chosen from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    bool es = options.openGlEs;
    w->context_ = createContext(w->window_, es);
    // The second attempt reuses the same window. When OpenGL ES was asked for from the start there
    // is nothing left to fall back to.
    if (!w->context_ && !es) {
        es = true;
        w->context_ = createContext(w->window_, true);
    }
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core or OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Adaptive vsync first, plain vsync next; none is fine too (the frame clock still holds the rate).
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // Needs the context made current above. A null name shows as "?", since building a string from
    // null is undefined.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->description_ = std::string(es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " on " + (renderer ? renderer : "?");
    return w;
}

GameWindow::~GameWindow() {
    // The context goes before its window, and both before the video subsystem they depend on. Each
    // may be null when open gave up early.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL_ttf is not running when open failed before or at TTF_Init.
    if (TTF_WasInit()) TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last SDL user of the process lets SDL free its global state (its D-Bus connection among it).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Vec2 GameWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 GameWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test recognises
// both kinds of fullscreen.
bool GameWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void GameWindow::toggleFullscreen() { setFullscreen(!fullscreen()); }

void GameWindow::setFullscreen(bool on) {
    if (on != fullscreen()) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GameWindow::setSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void GameWindow::swap() { SDL_GL_SwapWindow(window_); }

bool writeScreenshot(const std::string& file, Vec2 drawableSize, std::string& error) {
    const int w = static_cast<int>(drawableSize.x), h = static_cast<int>(drawableSize.y);
    if (w <= 0 || h <= 0) {
        error = "the window has no pixels to write";
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Rows of four bytes per pixel always end on a multiple of 4, so OpenGL adds no padding and
    // the buffer of w * h * 4 bytes fits exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot make the screenshot image: ") + SDL_GetError();
        return false;
    }
    // OpenGL's first row is the bottom one; the PNG's is the top.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // The surface's rows may be padded, so the target moves by pitch and the source by w * 4.
        // With a height of 720, image row 0 takes OpenGL row 719.
        auto* dst = static_cast<unsigned char*>(surface->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
        const unsigned char* src = pixels.data() + static_cast<std::size_t>(h - 1 - y) * row;
        std::memcpy(dst, src, row);
        for (std::size_t x = 3; x < row; x += 4) dst[x] = 255;  // the picture as shown: opaque
    }
    const int saved = IMG_SavePNG(surface, file.c_str());
    // Freed before the result is checked, so success and failure both release it.
    SDL_FreeSurface(surface);
    if (saved != 0) {
        error = "cannot write the screenshot " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace mg
