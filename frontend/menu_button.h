#pragma once
// Loads `SceneName` when clicked; quits the application while the back (escape) key is held. A hold that
// began before the button's screen started does not count: the level select goes back to the menu while the key
// is held, and that same hold would otherwise quit the game at once.
#include "platform/core/component.h"

#include <string>

namespace mg {

class MenuButton : public Component {
public:
    static void reflect(ClassBuilder<MenuButton>& c);

    void ButtonClick();
    void update() override;

    std::string SceneName;

private:
    bool armed_ = false;  // the back key has been up (or went down) since this button started
};

}  // namespace mg
