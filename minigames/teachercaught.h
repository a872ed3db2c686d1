#pragma once
// teachercaught: the teacher of the school levels. She patrols her points on the navigation mesh (see
// patrol_watcher.h) and watches the player every frame:
//   - catch: the player stands with the back to her (facing away above 0.8) closer than 2: she says "talk",
//     turns to the player, the level is lost, the game freezes 4 seconds later and nothing more happens;
//   - chase: the back turned, between 2 and 5 away (7 in level 4, the settings key "key"), and her and the
//     player's heights adding up to less than 3: she walks straight at the player at 1 unit a second;
//   - otherwise she patrols.
// A player facing her is never caught, however close.
#include "minigames/patrol_watcher.h"

namespace mg {

// The chase distance of a level: 7 in level 4, 5 in every other.
int teacherChaseDistance(int level);

class teachercaught : public PatrolWatcher {
public:
    static void reflect(ClassBuilder<teachercaught>& c);

    static constexpr double kFacingAway = 0.8;
    static constexpr float kCatchDistance = 2;
    static constexpr float kHeightSumBelow = 3;
    static constexpr float kFreezeAfter = 4;  // seconds from the catch to time scale 0

    // 4 seconds of game time after a catch the time scale goes to 0.
    Routine timescale0();

    bool caught() const { return a; }

    void onCreated() override;
    void update() override;

    ObjectRef playe;  // not read
    ObjectRef Sound1;  // on while patrolling and after a catch
    ObjectRef sound2;  // on while chasing

private:
    void catchPlayer(const GameObject& player);
    int x = 5;  // the chase distance
};

}  // namespace mg
