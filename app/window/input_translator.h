#pragma once
// Turns SDL events into the game's inputs (InputEvents, given to the session so that a window play can be
// recorded) and into the window's own commands (inspector, fullscreen, quit, resize, inspector scrolling).
//
// The mouse acts as a touch: its left button is the UI pointer. A touch screen's first finger drives the same
// pointer (the input log has no multi-finger kind); mouse events SDL synthesizes from touches are dropped so a
// touch is not counted twice. Screen positions are UI pixels: origin bottom-left, in drawable pixels.
#include "app/runner/input_log.h"
#include "platform/math/types.h"

#include <SDL.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mg {

// The game's name of a key ("a", "7", "escape", "left shift", "f1"...), "" for keys the game does not know.
std::string keyName(SDL_Keycode key);

enum class WindowCommand { None, Quit, ToggleInspector, ToggleColliders, ToggleFullscreen, Resized, Scroll };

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

private:
    std::vector<InputEvent> pointer(Vec2 at, std::optional<bool> down);

    Vec2 window_{1280, 720};
    Vec2 drawable_{1280, 720};
    std::set<std::string> heldKeys_;
    bool buttonHeld_ = false;
    std::optional<SDL_FingerID> finger_;
};

}  // namespace mg
