#pragma once
// Lvl3scr: the class quiz. 12 seconds after it is created the teacher stops (its animator is switched off), the
// `quizgame` opens and the board camera `cam` starts its level-start cutscene move.
#include "platform/core/component.h"

namespace mg {

class Lvl3scr : public Component {
public:
    static void reflect(ClassBuilder<Lvl3scr>& c);

    Routine startg();

    void onCreated() override;

    static constexpr float kQuizDelay = 12;

    ObjectRef quizgame;
    ObjectRef teacher;
    ObjectRef cam;  // carries a LevelStartCutscene, authored disabled
};

}  // namespace mg
