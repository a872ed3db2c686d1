#pragma once
// morguelockeddoor: the morgue's key door. The player arriving with the key (and its inventory button still usable)
// gets the hand button. Pressing it opens the door and, 3 seconds later, the morgue bed; 6 seconds after that the
// objective `ObjectiveName` is completed, the screen fades while the scene changes (`grany` appears, `grany1`
// goes, `axe` shows), and a short dialogue plays line by line with the controls taken away.
#include "mission/check_point_system.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"

#include <string>
#include <vector>

namespace mg {

class Collider;
class Text;

class morguelockeddoor : public Component {
public:
    using Dilouges = CheckPointSystem::Dilouges;

    static void reflect(ClassBuilder<morguelockeddoor>& c);

    // The hand button's press.
    void actionbtndoor();
    Routine doorsound();
    Routine fade();
    Routine startdialogue();

    void onTriggerEnter(Collider& other) override;

    ObjectRef doorToOpen;  // with an animator and an audio source
    ObjectRef morguebed;   // with an animator
    Ref<Button> hand;
    Ref<Button> spearpanelbutton;
    ObjectRef dooropensound;
    ObjectRef key1;
    ObjectRef axe;
    ObjectRef grany;
    ObjectRef grany1;
    std::string ObjectiveName;
    ObjectRef dialougeposimage;
    ObjectRef Tasskbarr;
    Ref<Text> diolugeopos;
    std::vector<Dilouges> dilogues;
    bool usetimer = false;  // not read
};

}  // namespace mg
