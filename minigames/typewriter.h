#pragma once
// typewriter: each time it is enabled, the label on its object types out the text it holds at that moment, one
// character every 0.125 seconds. A run interrupted by switching the object off leaves the part typed so far, which
// is what the next run types.
#include "platform/core/component.h"

#include <string>

namespace mg {

class Text;

inline constexpr float kTypewriterPause = 0.125f;  // seconds after each typed character

class typewriter : public Component {
public:
    static void reflect(ClassBuilder<typewriter>& c);

    // Appends the characters of `story` to the label one by one.
    Routine PlayText();

    void onCreated() override;
    void onEnable() override;

    Ref<Text> txt;
    std::string story;

private:
    RoutineHandle run_{};
};

}  // namespace mg
