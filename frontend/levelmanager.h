#pragma once
// The level-select screen's controller. The saved progress it shows and changes is kept by mission/progress.h.
//
// The screen: the children of `container` are the level buttons in level order (child i is level i + 1). When the
// screen starts, unlocked buttons show their level's icon and locked ones the lock sprite with their first child
// (the label) hidden; the button after the selected level's one gets its animator switched on.
#include "platform/core/component.h"

#include <string>
#include <vector>

namespace mg {

class levelmanager : public Component {
public:
    // The selected level ("key"), counted from 1; 0 when absent.
    static int GetLevel(const World& world);
    // When `selectedLevel` is unlocked: store "key" and request "characterselection". Otherwise nothing.
    static void setLevel(World& world, int selectedLevel);
    // Unlocks `levelNo` and credits 100 coins the first time; replaying an unlocked level changes nothing.
    static void UpdateLevel(World& world, int levelNo);

    // For the level buttons: when `selectedLevel` is unlocked, store "key" and load "Loading". Otherwise nothing.
    void setupLevel(int selectedLevel);
    // setLevel for a button of this screen (scene operation "setLevel").
    void chooseLevel(int selectedLevel) { setLevel(world(), selectedLevel); }

    void start() override;
    void update() override;

    static void reflect(ClassBuilder<levelmanager>& c);

    int level = 1;  // the stored "key" once the screen has started
    std::vector<std::string> levelIcons;  // sprite of the button of level i + 1 when it is unlocked
    ObjectRef container;   // its children are the level buttons, in level order
    std::string lockImage;  // sprite of every locked button

private:
    void highlight(int position) const;
    void showLocks(int unlocked) const;
};

}  // namespace mg
