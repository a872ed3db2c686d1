#pragma once
// A placeholder a level root carries: LevelManager keeps a reference to it; it does not act.
#include "platform/core/component.h"

namespace mg {

class DialogueManager : public Component {
public:
    static void reflect(ClassBuilder<DialogueManager>&) {}
};

}  // namespace mg
