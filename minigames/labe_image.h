#pragma once
// LabeImage: labelling a picture by dragging name cards onto its parts. The start button first shows the
// instruction for 8 seconds, then reads "Tap to Start" and becomes tappable; tapping it hides it. When every item
// has been placed, NextObject is shown and the controller switches its own object off. The language is always
// "English": it is written under the settings key "Language" and read back when the controller is created.
#include "platform/core/component.h"

#include <string>
#include <vector>

namespace mg {

class Button;

class LabeImage : public Component {
public:
    static void reflect(ClassBuilder<LabeImage>& c);

    static constexpr float kInstructionSeconds = 8;
    static constexpr const char* kStartCaption = "Tap to Start";

    void TaptooStart();
    virtual void Slotted();
    void NotSlotted();
    void ActivityCompleted();

    Routine StartActivity();

    void onCreated() override;

    std::string Language = "English";
    std::vector<ObjectRef> Draggables;
    Ref<Button> TaptoStart;  // its first child carries the caption
    ObjectRef NextObject;
    std::string Instruction;  // shown on the start button first
    int RightDecisions = 0;
    int WrongDecisions = 0;

protected:
    bool allPlaced() const { return RightDecisions == static_cast<int>(Draggables.size()); }
};

}  // namespace mg
