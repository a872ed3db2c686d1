#pragma once
// report: a report shown as the episode begins; 3 seconds after its object is created the controls come back
// and the report goes away.
#include "platform/core/component.h"

namespace mg {

class report : public Component {
public:
    static void reflect(ClassBuilder<report>& c);

    static constexpr float kShownFor = 3;

    Routine reps();

    void onCreated() override;

    ObjectRef babyrep;  // the report shown
    ObjectRef gm;       // carries the level's HUD_PopupManager
};

}  // namespace mg
