#pragma once
// Turns SDL events into the game's inputs (InputEvents, given to the session so that a window play can be
// recorded) and into the window's own commands (inspector, fullscreen, quit, resize, inspector scrolling).
//
// The mouse acts as a touch: its left button is the UI pointer. Every finger of a touch screen is given to the game
// as its own touch (fingers numbered from 0 in the order they came down, a lifted finger's number free again; the
// game's input simulates the mouse from the first one); mouse events SDL synthesizes from touches are dropped so a
// touch is not counted twice. While the game holds the cursor locked the window reports the mouse's motion only,
// and the pointer moves by it. Screen positions are UI pixels: origin bottom-left, in drawable pixels.
#include "app/runner/input_log.h"
#include "platform/math/types.h"

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mg {

// The game's name of a key ("a", "7", "escape", "left shift", "f1"...), "" for keys the game does not know.
std::string keyName(SDL_Keycode key);

enum class WindowCommand { None, Quit, ToggleInspector, ToggleColliders, ToggleFrameTime, ToggleFullscreen, Resized, Scroll };

struct TranslatedEvent {
    std::vector<InputEvent> inputs;  // for GameSession::give, in order
    WindowCommand command = WindowCommand::None;
    float scroll = 0;  // lines, positive away from the user (WindowCommand::Scroll)
};

class InputTranslator {
public:
    // Window size in SDL's window units and the drawable size in pixels (they differ on high-density screens).
    void setSizes(Vec2 windowSize, Vec2 drawableSize);
    Vec2 drawableSize() const { return drawable_; }

    TranslatedEvent translate(const SDL_Event& event);
    // Releases every key and button still held (the window lost the focus: their releases will not come).
    std::vector<InputEvent> releaseAll();

    // Window coordinates (top-left origin) to UI pixels (bottom-left origin), at the pixel's centre.
    Vec2 toUi(float windowX, float windowY) const;
    // The cursor is held in the window (relative mouse mode): motion moves the pointer by its amount.
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    // The game's test keys (0 gives up, 1 wins the level) reach it only when they are on.
    void setTestKeys(bool on) { testKeys_ = on; }
    std::size_t fingersDown() const { return fingers_.size(); }

private:
    std::vector<InputEvent> pointer(Vec2 at, std::optional<bool> down);

    Vec2 window_{1280, 720};
    Vec2 drawable_{1280, 720};
    std::set<std::string> heldKeys_;
    bool buttonHeld_ = false;
    std::vector<InputEvent> touch(const SDL_TouchFingerEvent& finger, Uint32 type);

    struct Finger {
        SDL_FingerID id = 0;
        int number = 0;
        Vec2 at{0, 0};
    };
    std::vector<Finger> fingers_;
    bool cursorLocked_ = false;
    bool testKeys_ = false;
    Vec2 pointerAt_{0, 0};
};

}  // namespace mg
