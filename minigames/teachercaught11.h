#pragma once
// teachercaught11: a chaser whose catching distance follows the difficulty chosen on the difficulty screen (the
// settings key "clowns": 2 for easy (2), 4 for medium (3), 5 for difficult (4), 2 for anything else). It patrols
// (see patrol_watcher.h), walks straight at a player between 2 and 7 away, and catches any player closer than
// its distance, whichever way the player faces: the fail camera comes on, the level is lost and the player is
// put back at the respawn point. The resume button (onfailresume) takes back the loss of that catch: it closes the
// failure popup and play goes on (the level can still be won, a timed level's countdown runs on); catches can
// repeat. Without a catch to resume from (the level lost some other way) the button does nothing.
//
// Creating it sets the time scale to 0 (the game stands still until something sets it back, as the level's
// GameManager does when it is created and at the start button): place it before the level's managers, or switch
// it on after the start.
//
// The difficulty read each frame is also written to the difficulty screen's `speed` when that screen is still
// there (the level may have been opened straight from the level select, without it).
#include "minigames/patrol_watcher.h"

namespace mg {

// The catching distance of a difficulty.
int chaserCatchDistance(int difficulty);

class teachercaught11 : public PatrolWatcher {
public:
    static void reflect(ClassBuilder<teachercaught11>& c);

    // The chaser created last in `world`, or null.
    static teachercaught11* instacce(const World& world);

    // The failure popup's resume button.
    void onfailresume();

    void onCreated() override;
    void start() override;
    void update() override;

    ObjectRef failcam;
    int x = 2;  // the catching distance
    ObjectRef playerrespwanposition;
    ObjectRef failpopup;

private:
    void putPlayerBack(GameObject& player);
    bool catchPending_ = false;  // caught, and not resumed yet
    Ref<Component> difficultyScreen_;  // the difficulty screen's component, when one was there
};

}  // namespace mg
