#pragma once
// Stores the character chosen on the selection screen (0 boy, 1 girl) under "char" and returns to the level
// select.
#include "platform/core/component.h"

namespace mg {

class assignchar : public Component {
public:
    static void reflect(ClassBuilder<assignchar>& c);

    void SetCharacter(int key);
};

}  // namespace mg
