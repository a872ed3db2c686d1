#pragma once
// Wins the level as soon as its object is created (a scene wins by switching it on).
#include "mission/mission_types.h"
#include "platform/core/component.h"

#include <string>

namespace mg {

class levelcomp : public Component {
public:
    static void reflect(ClassBuilder<levelcomp>&) {}
    void onCreated() override;
};

}  // namespace mg
