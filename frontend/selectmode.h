#pragma once
// The difficulty buttons of the character-selection screen. The difficulty is stored under "clowns": 2 easy,
// 3 medium, 4 difficult (0 when never chosen); each button then opens the loading screen.
#include "platform/core/component.h"

namespace mg {

class selectmode : public Component {
public:
    static void reflect(ClassBuilder<selectmode>& c);


    void start() override;

    void easy();
    void medium();
    void difficult();

    int speed = 0;  // the difficulty last chosen or read

private:
    void choose(int difficulty);
};

}  // namespace mg
