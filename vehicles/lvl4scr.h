#pragma once
// Lvl4scr: flag day. When it is created the flag starts to rise (its animator is switched on) and the level is
// won 12 seconds later (`win`, a delayed call).
#include "platform/core/component.h"

namespace mg {

class Lvl4scr : public Component {
public:
    static void reflect(ClassBuilder<Lvl4scr>& c);

    void win();

    void onCreated() override;

    static constexpr float kWinDelay = 12;

    ObjectRef gamemanager;  // carries the level's GameManager
    ObjectRef flaganimator;
};

}  // namespace mg
