#pragma once
// Who armed the level's shared HUD action button. Every checkpoint of a level that waits for the button adds a
// press listener to it, and listeners stay on the button for good: a checkpoint armed twice has two, and those of
// destroyed checkpoints stay too. A press must act once, for the checkpoint that armed the button last, so each
// arming is recorded in the button's world and the first listener of that checkpoint to hear the press takes it back.
#include "platform/core/component.h"

namespace mg {

class Button;

class ActionButtonArming {
public:
    // `holder` armed `button`; an earlier holder loses it.
    static void arm(const Button& button, Component& holder);
    static bool isHeldBy(const Button& button, const Component& holder);
    // Takes the arming back from `holder`; false (and nothing changes) when `holder` does not hold it.
    static bool release(const Button& button, const Component& holder);
    // The checkpoint (or other component) holding `button`, if it is still there.
    static Component* holderOf(const Button& button);
};

}  // namespace mg
