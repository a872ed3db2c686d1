#pragma once
// Choosing the character (0 boy, 1 girl) on the selection screen.
//   assignchar: stores the choice under "char" and returns to the level select.
//   charswap:   shows one of the two player models and returns to the level select.
//   charcam:    previews a character: its display model's animator trigger, its camera and its select button.
#include "platform/core/component.h"

namespace mg {

class assignchar : public Component {
public:
    static void reflect(ClassBuilder<assignchar>& c);

    void SetCharacter(int key);
};

class charswap : public Component {
public:
    static void reflect(ClassBuilder<charswap>& c);

    void p1();
    void p2();

    ObjectRef pl1;
    ObjectRef pl2;
};

class charcam : public Component {
public:
    static void reflect(ClassBuilder<charcam>& c);

    void camboy();
    void camgirl();

    ObjectRef boydummy;
    ObjectRef girldummy;
    ObjectRef boycam;
    ObjectRef girlcam;
    ObjectRef boybtn;
    ObjectRef girlbtn;
};

}  // namespace mg
