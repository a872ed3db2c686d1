#pragma once
// ButtonClick: the pet panel. Each of its nine buttons makes all four animals (`anim` to `anim4`, in that order)
// jump at once into the same state on every layer: "Idle" from its beginning, the others at normalized time 3
// (a looping clip at its start, a clip that does not loop at its end).
#include "platform/core/component.h"

#include <string_view>

namespace mg {

class Animator;

struct PetAction {
    std::string_view state;
    float normalizedTime;
};

// The state and start point of each pet action, by operation name ("Run", "Idle", ...); null for another name.
const PetAction* petAction(std::string_view operation);

class ButtonClick : public Component {
public:
    static void reflect(ClassBuilder<ButtonClick>& c);

    void Run() { perform("Run"); }
    void Idle() { perform("Idle"); }
    void Sit() { perform("Sit"); }
    void Walk() { perform("Walk"); }
    void Eat() { perform("Eat"); }
    void Sleep() { perform("Sleep"); }
    void Barking() { perform("Barking"); }
    void Play() { perform("Play"); }
    void Jump() { perform("Jump"); }

    Ref<Animator> anim;
    Ref<Animator> anim2;
    Ref<Animator> anim3;
    Ref<Animator> anim4;

private:
    void perform(std::string_view operation);
};

}  // namespace mg
