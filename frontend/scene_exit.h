#pragma once
// Loads "SchoolSceneMenu" when the back (escape) key goes down.
#include "platform/core/component.h"

#include <string>

namespace mg {

class SceneExit : public Component {
public:
    static void reflect(ClassBuilder<SceneExit>&) {}

    void update() override;
};

}  // namespace mg
