#pragma once
// Turns one frame of latched input into pointer steps for the UI. With touches on the screen each touch is its
// own pointer and the mouse is left out (touches may be moving it as well); otherwise the mouse's left button
// is the pointer.
#include "platform/core/input_state.h"

#include <vector>

namespace mg {

inline constexpr int kMousePointer = -1;
inline constexpr int kDirectPointer = -2;  // presses, taps and drags requested through UiSystem

enum class PointerAction { Press, Move, Release };

struct PointerStep {
    int pointerId = kMousePointer;
    PointerAction action = PointerAction::Move;
    Vec2 position{0.0f, 0.0f};
    bool touch = false;
};

// In the order they happened: a press and a release in the same frame come as both steps (release first when
// the button ended the frame held again).
std::vector<PointerStep> pointerSteps(const InputState& input);

}  // namespace mg
