/*
 * Maps each SDL event to game inputs, a window command or nothing, and remembers what is held so
 * that presses and releases stay paired. translate is the entry: keys go through keyName and
 * heldKeys_, mouse events through pointer, fingers through touch. Repeated presses and unmatched
 * releases are dropped against that state, and releaseAll empties it with a closing event for each
 * held item. Positions depend on the sizes last given to setSizes, so a resize must reach it
 * before later events are converted.
 */
#include "app/window/input_translator.h"

#include "platform/core/input_state.h"

#include <algorithm>

namespace mg {

std::string keyName(SDL_Keycode key) {
    // The keycodes of letters and digits run in sequence, so the offset picks the character:
    // SDLK_c is 2 past SDLK_a and gives "c".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        std::string name = "f";  // appended, not "f" + ...: g++ 12 at -O3 reports a false -Wrestrict for that
        name += std::to_string(1 + (key - SDLK_F1));
        return name;
    }
    switch (key) {
        case SDLK_ESCAPE: return "escape";
        case SDLK_AC_BACK: return "escape";  // the phone's back key
        case SDLK_SPACE: return "space";
        case SDLK_RETURN: return "return";
        case SDLK_KP_ENTER: return "enter";
        case SDLK_TAB: return "tab";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_DELETE: return "delete";
        case SDLK_LSHIFT: return "left shift";
        case SDLK_RSHIFT: return "right shift";
        case SDLK_LCTRL: return "left ctrl";
        case SDLK_RCTRL: return "right ctrl";
        case SDLK_LALT: return "left alt";
        case SDLK_RALT: return "right alt";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        default: return {};
    }
}

void InputTranslator::setSizes(Vec2 windowSize, Vec2 drawableSize) {
    // A zero or negative size is ignored and the last good one kept, so the division by window_ in
    // toUi never meets zero.
    if (windowSize.x > 0 && windowSize.y > 0) window_ = windowSize;
    if (drawableSize.x > 0 && drawableSize.y > 0) drawable_ = drawableSize;
}

Vec2 InputTranslator::toUi(float windowX, float windowY) const {
    // With a 1280x720 window and a 2560x1440 drawable the scale is 2, and window point (0, 0)
    // becomes (1, 1439): half a window pixel in, with y flipped.
    const Vec2 scale = drawable_ / window_;
    return {(windowX + 0.5f) * scale.x, drawable_.y - (windowY + 0.5f) * scale.y};
}

std::vector<InputEvent> InputTranslator::touch(const SDL_TouchFingerEvent& f, Uint32 type) {
    // SDL gives finger positions as fractions of the window from the top left, so the drawable
    // size alone converts them.
    const Vec2 at{f.x * drawable_.x, (1.0f - f.y) * drawable_.y};
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& k) { return k.id == f.fingerId; });
    if (type == SDL_FINGERDOWN && it == fingers_.end()) {
        // Takes the lowest number not in use: with fingers 0 and 2 down, the next one becomes 1.
        int number = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& k) { return k.number == number; })) ++number;
        // The finger is not stored, so its later motion and release find no entry and are dropped
        // as well.
        if (number >= kMaxTouchFingers) return {};
        fingers_.push_back({f.fingerId, number, at});
        return {{InputEvent::Touch, 0, {}, static_cast<float>(number), static_cast<float>(TouchPhase::Began), at.x, at.y}};
    }
    if (it == fingers_.end()) return {};  // a finger that came down before the window saw it
    // Copied out because the erase below invalidates the iterator.
    const int number = it->number;
    it->at = at;
    if (type == SDL_FINGERUP) {
        fingers_.erase(it);
        return {{InputEvent::Touch, 0, {}, static_cast<float>(number), static_cast<float>(TouchPhase::Ended), at.x, at.y}};
    }
    return {{InputEvent::Touch, 0, {}, static_cast<float>(number), static_cast<float>(TouchPhase::Moved), at.x, at.y}};
}

std::vector<InputEvent> InputTranslator::pointer(Vec2 at, std::optional<bool> down) {
    std::vector<InputEvent> out;
    pointerAt_ = at;
    // The move goes first so that a press or release takes effect at the new position.
    out.push_back({InputEvent::MouseMove, 0, {}, at.x, at.y});
    // An empty down means motion alone. A button state equal to the held one adds no event, so
    // presses and releases alternate.
    if (down && *down != buttonHeld_) {
        buttonHeld_ = *down;
        out.push_back({InputEvent::MouseButton, 0, {}, 0.0f, *down ? 1.0f : 0.0f});
    }
    return out;
}

TranslatedEvent InputTranslator::translate(const SDL_Event& e) {
    TranslatedEvent out;
    switch (e.type) {
        case SDL_QUIT: out.command = WindowCommand::Quit; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.command = WindowCommand::Resized;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.inputs = releaseAll();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.command = WindowCommand::Quit;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode key = e.key.keysym.sym;
            // The window's own keys; the game never sees them.
            if (key == SDLK_F1 || key == SDLK_F2 || key == SDLK_F3 || key == SDLK_F11) {
                if (down && !e.key.repeat)
                    out.command = key == SDLK_F1   ? WindowCommand::ToggleInspector
                                  : key == SDLK_F2 ? WindowCommand::ToggleColliders
                                  : key == SDLK_F3 ? WindowCommand::ToggleFrameTime
                                                   : WindowCommand::ToggleFullscreen;
                break;
            }
            if (e.key.repeat) break;  // held keys are state, not repeated presses
            const std::string name = keyName(key);
            if (name.empty()) break;
            if (!testKeys_ && (name == "0" || name == "1")) break;
            if (down) {
                // Names are tracked, not physical keys. Escape and the back key share one:
                // pressing the second while the first is held sends nothing, and the first release
                // ends the press.
                if (!heldKeys_.insert(name).second) break;
                out.inputs.push_back({InputEvent::KeyDown, 0, name});
            } else {
                // A release with no recorded press is dropped, for example one that arrives after
                // releaseAll already sent the KeyUp.
                if (heldKeys_.erase(name) == 0) break;
                out.inputs.push_back({InputEvent::KeyUp, 0, name});
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (cursorLocked_) {
                // Relative motion is a difference, so it needs the scale and the flipped y sign
                // but not toUi's half-pixel shift.
                const Vec2 scale = drawable_ / window_;
                out.inputs = pointer(pointerAt_ + Vec2(static_cast<float>(e.motion.xrel) * scale.x,
                                                       -static_cast<float>(e.motion.yrel) * scale.y),
                                     std::nullopt);
                break;
            }
            out.inputs = pointer(toUi(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), std::nullopt);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Under a locked cursor the click lands on the pointer position built up from relative
            // motion, not on the event's coordinates.
            out.inputs = pointer(cursorLocked_ ? pointerAt_ : toUi(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                 e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            out.command = WindowCommand::Scroll;
            // preciseY carries fractions of a notch from smooth wheels; when it is zero the
            // whole-notch value is used.
            out.scroll = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            // A flipped direction means the system has reversed the values, so negating them
            // restores positive as away from the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) out.scroll = -out.scroll;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: out.inputs = touch(e.tfinger, e.type); break;
        default: break;
    }
    return out;
}

// Touches end as Canceled, not Ended, at their last known position. The state is cleared along the
// way, so a second call returns nothing.
std::vector<InputEvent> InputTranslator::releaseAll() {
    std::vector<InputEvent> out;
    for (const std::string& k : heldKeys_) out.push_back({InputEvent::KeyUp, 0, k});
    heldKeys_.clear();
    if (buttonHeld_) out.push_back({InputEvent::MouseButton, 0, {}, 0.0f, 0.0f});
    buttonHeld_ = false;
    for (const Finger& f : fingers_)
        out.push_back({InputEvent::Touch, 0, {}, static_cast<float>(f.number), static_cast<float>(TouchPhase::Canceled), f.at.x, f.at.y});
    fingers_.clear();
    return out;
}

}  // namespace mg
