#pragma once
// The level loader of the gameplay scene. Every level is an inactive level root of the scene; when the loader's
// object is created it switches on the one numbered by the stored "key" (or by its own `key` with `UseMyKey`),
// before any component of that level starts.
//
// A number with no level root (after the last level's next-level button, or a damaged store) would leave an empty
// scene: the loader logs it, selects the nearest level that exists and returns to the level select.
#include "platform/core/component.h"

#include <vector>

namespace mg {

class lvl : public Component {
public:
    static void reflect(ClassBuilder<lvl>& c);

    void onCreated() override;

    std::vector<ObjectRef> lvls;  // level roots in level order: entry 0 is level 1
    bool UseMyKey = false;
    int key = 1;  // level number counted from 1, used only with UseMyKey

private:
    void noLevelRoot(int number, bool fromStore);
};

}  // namespace mg
