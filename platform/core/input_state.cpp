/*
 * Turns raw input events into the state a game reads for one frame. The queue functions only
 * append to a list, and nothing readable changes until beginFrame replays that list in arrival
 * order. Held keys, held buttons, the pointer position and live touches carry over from frame to
 * frame, while presses, releases, scroll and movement deltas are rebuilt each time. Axis values
 * are computed on request from held keys, the mouse delta and registered virtual axes.
 */
#include "platform/core/input_state.h"

#include <algorithm>

namespace mg {

void InputState::queueKeyDown(std::string key) { queue_.push_back({Event::KeyDown, std::move(key)}); }
void InputState::queueKeyUp(std::string key) { queue_.push_back({Event::KeyUp, std::move(key)}); }
void InputState::queueMouseMove(Vec2 p) {
    Event e{Event::MouseMove, {}};
    e.position = p;
    queue_.push_back(e);
}
void InputState::queueMouseButton(int button, bool down) {
    Event e{Event::MouseButton, {}};
    e.button = button;
    e.down = down;
    queue_.push_back(e);
}
void InputState::queueScroll(float delta) {
    Event e{Event::Scroll, {}};
    e.amount = delta;
    queue_.push_back(e);
}
void InputState::queueTouch(int fingerId, Vec2 position, TouchPhase phase) {
    Event e{Event::TouchEvent, {}};
    e.button = fingerId;
    e.position = position;
    e.phase = phase;
    queue_.push_back(e);
}

void InputState::beginFrame() {
    pressed_.clear();
    released_.clear();
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    // Taken before the replay, so the delta is the net movement of the whole frame, however many
    // moves were queued.
    const Vec2 mouseBefore = mouse_;
    scroll_ = 0;
    // Ended touches disappear the frame after; the rest become stationary until they move again.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    // An edge is flagged only when the held state really changes, so a repeated down gives no
    // second press. Down and up in one frame set both flags and leave the button not held.
    auto setButton = [this](int b, bool down) {
        if (b < 0 || b >= 3) return;
        if (down && !mouseHeld_[b]) mouseDown_[b] = true;
        if (!down && mouseHeld_[b]) mouseUp_[b] = true;
        mouseHeld_[b] = down;
    };
    for (auto& e : queue_) {
        switch (e.kind) {
            case Event::KeyDown:
                // insert reports true only for a key not already held, so auto-repeat does not
                // count as a new press.
                if (held_.insert(e.key).second) pressed_.insert(e.key);
                break;
            case Event::KeyUp:
                if (held_.erase(e.key)) released_.insert(e.key);
                break;
            case Event::MouseMove: mouse_ = e.position; break;
            case Event::MouseButton: setButton(e.button, e.down); break;
            case Event::Scroll: scroll_ += e.amount; break;
            case Event::TouchEvent: {
                auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.button; });
                if (it == touches_.end()) {
                    touches_.push_back(Touch{e.button, e.position, Vec2(0), TouchPhase::Began});
                } else {
                    // Deltas add up over the frame: moves from x 0 to 3 and then to 5 give 2 on
                    // top of 3, so 5.
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    // A touch that began this frame keeps Began through later moves, so the game
                    // still sees its start; only an end or cancel replaces it.
                    if (it->phase != TouchPhase::Began) it->phase = e.phase == TouchPhase::Began ? TouchPhase::Moved : e.phase;
                    else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) it->phase = e.phase;
                }
                if (simulateMouseWithTouches && !touches_.empty() && touches_.front().fingerId == e.button) {
                    mouse_ = e.position;
                    setButton(0, e.phase != TouchPhase::Ended && e.phase != TouchPhase::Canceled);
                }
                break;
            }
        }
    }
    queue_.clear();
    mouseDelta_ = mouse_ - mouseBefore;
}

// A non-zero virtual axis wins over the keyboard. Opposite keys cancel to 0, and "d" with "right"
// sums to 2, which is clamped to 1.
float InputState::axis(std::string_view name) const {
    if (auto it = virtualAxes_.find(name); it != virtualAxes_.end() && it->second != 0) return it->second;
    auto held = [this](const char* k) { return held_.count(k) > 0 ? 1.0f : 0.0f; };
    if (name == "Horizontal") return std::clamp(held("d") + held("right") - held("a") - held("left"), -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(held("w") + held("up") - held("s") - held("down"), -1.0f, 1.0f);
    if (name == "Mouse X") return mouseDelta_.x * 0.1f;
    if (name == "Mouse Y") return mouseDelta_.y * 0.1f;
    if (auto it = virtualAxes_.find(name); it != virtualAxes_.end()) return it->second;
    return 0;
}

// emplace leaves an existing axis and its value untouched.
void InputState::registerVirtualAxis(const std::string& name) { virtualAxes_.emplace(name, 0.0f); }
void InputState::unregisterVirtualAxis(const std::string& name) { virtualAxes_.erase(name); }
void InputState::setVirtualAxis(const std::string& name, float value) {
    if (auto it = virtualAxes_.find(name); it != virtualAxes_.end()) it->second = value;
}

}  // namespace mg
