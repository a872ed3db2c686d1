#pragma once
// Input as the game reads it in one frame. The runner or the window queues raw events between frames; the world
// latches them at the start of each step, so "pressed this frame" and "released this frame" hold for exactly one
// frame. Keys are named by lowercase strings: "a".."z", "0".."9", "escape", "space", "return", "left shift",
// "up", "down", "left", "right", "f1"... The phone's back key arrives as "escape".
#include "platform/math/types.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    // ---- fed between frames ----
    void queueKeyDown(std::string key);
    void queueKeyUp(std::string key);
    void queueMouseMove(Vec2 position);
    void queueMouseButton(int button, bool down);
    void queueScroll(float delta);
    void queueTouch(int fingerId, Vec2 position, TouchPhase phase);
    void setTouchSupported(bool supported) { touchSupported_ = supported; }
    void setAcceleration(Vec3 a) { acceleration_ = a; }

    // Applies the queued events; called by the world at the start of a frame.
    void beginFrame();

    // ---- read by the game ----
    bool getKey(std::string_view key) const { return held_.count(std::string(key)) > 0; }
    bool getKeyDown(std::string_view key) const { return pressed_.count(std::string(key)) > 0; }
    bool getKeyUp(std::string_view key) const { return released_.count(std::string(key)) > 0; }
    bool anyKey() const { return !held_.empty(); }
    Vec2 mousePosition() const { return mouse_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    float scrollDelta() const { return scroll_; }
    bool getMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool getMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool getMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    bool touchSupported() const { return touchSupported_; }
    Vec3 acceleration() const { return acceleration_; }
    // When on, touches also act as mouse input (first touch moves the mouse and holds button 0).
    bool simulateMouseWithTouches = true;

    // Named axes. Keyboard axes "Horizontal" / "Vertical" come from arrows and WASD; virtual axes registered by
    // on-screen sticks override them while registered and non-zero.
    float axis(std::string_view name) const;
    void registerVirtualAxis(const std::string& name);
    void unregisterVirtualAxis(const std::string& name);
    bool hasVirtualAxis(std::string_view name) const { return virtualAxes_.count(std::string(name)) > 0; }
    void setVirtualAxis(const std::string& name, float value);

private:
    struct Event {
        enum Kind { KeyDown, KeyUp, MouseMove, MouseButton, Scroll, TouchEvent } kind;
        std::string key;
        Vec2 position{};
        int button = 0;
        bool down = false;
        float amount = 0;
        TouchPhase phase = TouchPhase::Began;
    };
    std::vector<Event> queue_;
    std::set<std::string> held_, pressed_, released_;
    Vec2 mouse_{}, mouseDelta_{};
    float scroll_ = 0;
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool mouseUp_[3] = {false, false, false};
    std::vector<Touch> touches_;
    bool touchSupported_ = false;
    Vec3 acceleration_{};
    std::map<std::string, float, std::less<>> virtualAxes_;
};

}  // namespace mg
