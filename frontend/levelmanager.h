#pragma once
// The level-select screen's controller and the static progress operations the rest of the game uses. The saved
// progress is one number, the highest unlocked level ("openlevel"); "key" is the selected level.
#include "platform/core/component.h"

namespace mg {

class levelmanager : public Component {
public:
    // The selected level ("key"), counted from 1; 0 when absent.
    static int GetLevel();
    // When `selectedLevel` is unlocked: store "key" and request "characterselection". Otherwise nothing.
    static void setLevel(World& world, int selectedLevel);
    // Unlocks `levelNo` and credits 100 coins the first time; replaying an unlocked level changes nothing.
    static void UpdateLevel(int levelNo);

    static void reflect(ClassBuilder<levelmanager>& c);
};

}  // namespace mg
