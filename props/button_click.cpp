/*
 * Plays one named state on up to four animators. Each button operation passes its name to perform,
 * which looks it up in a fixed table and starts the state found there on every animator present.
 */
#include "props/button_click.h"

#include "platform/anim/animator.h"

#include <array>

namespace mg {

namespace {
// Keyed by operation name, with the animator state and its start point as the value. A new action
// needs a row here, a method in the class and an op in reflect.
constexpr std::array<std::pair<std::string_view, PetAction>, 9> kPetActions{{
    {"Run", {"Run", 3}},
    {"Idle", {"Idle", 0}},
    {"Sit", {"Sit", 3}},
    {"Walk", {"Walk", 3}},
    {"Eat", {"Eat", 3}},
    {"Sleep", {"Sleep", 3}},
    {"Barking", {"Barking", 3}},
    {"Play", {"Play", 3}},
    {"Jump", {"Jump", 3}},
}};
}  // namespace

const PetAction* petAction(std::string_view operation) {
    // Bound by reference, so the address returned points into the static table and stays valid
    // after the call.
    for (const auto& [name, action] : kPetActions)
        if (name == operation) return &action;
    return nullptr;
}

void ButtonClick::reflect(ClassBuilder<ButtonClick>& c) {
    c.field("anim", &ButtonClick::anim)
        .field("anim2", &ButtonClick::anim2)
        .field("anim3", &ButtonClick::anim3)
        .field("anim4", &ButtonClick::anim4)
        .op("Run", &ButtonClick::Run)
        .op("Idle", &ButtonClick::Idle)
        .op("Sit", &ButtonClick::Sit)
        .op("Walk", &ButtonClick::Walk)
        .op("Eat", &ButtonClick::Eat)
        .op("Sleep", &ButtonClick::Sleep)
        .op("Barking", &ButtonClick::Barking)
        .op("Play", &ButtonClick::Play)
        .op("Jump", &ButtonClick::Jump);
}

void ButtonClick::perform(std::string_view operation) {
    const PetAction* action = petAction(operation);
    // An unknown name leaves all the animators as they are.
    if (!action) return;
    // An animal that is not there is left out; the others still perform.
    for (const Ref<Animator>* pet : {&anim, &anim2, &anim3, &anim4})
        if (Animator* a = pet->get()) a->play(action->state, -1, action->normalizedTime);
}

}  // namespace mg
