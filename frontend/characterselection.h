#pragma once
// Applies the chosen character in the gameplay scene when its object is created: the player model of the stored
// "char" (0 boy, 1 girl) is switched on and the character's animator takes the matching avatar.
#include "platform/core/component.h"

#include <string>
#include <vector>

namespace mg {

class characterselection : public Component {
public:
    static void reflect(ClassBuilder<characterselection>& c);

    void onCreated() override;

    std::vector<ObjectRef> players;  // player models by character number
    bool UseMyKey = false;
    int key = 0;  // character number, used only with UseMyKey
    ObjectRef character;  // carries the animator that gets the avatar
    std::string boy;   // avatar names
    std::string girl;

private:
    GameObject* model(int number) const;
};

}  // namespace mg
