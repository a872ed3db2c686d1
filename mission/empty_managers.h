#pragma once
// Placeholders a level root carries: LevelManager keeps references to the first two; none of them acts.
#include "platform/core/component.h"

namespace mg {

class CutSceneManager : public Component {
public:
    static void reflect(ClassBuilder<CutSceneManager>&) {}
};

class DialogueManager : public Component {
public:
    static void reflect(ClassBuilder<DialogueManager>&) {}
};

class SettingManager : public Component {
public:
    static void reflect(ClassBuilder<SettingManager>&) {}
};

}  // namespace mg
