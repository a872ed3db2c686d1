#pragma once
// followeroff: calling the police on a follower. The player near the follower gets the police button; calling
// plays the siren instead of the music, and then, 3 seconds apart: the follower runs off (the level timer
// stops), the player dances ("SkiDanceLoop"), the closing message shows and the level is won (9 seconds after
// the call).
#include "platform/core/component.h"

namespace mg {

class Animator;
class Collider;

class followeroff : public Component {
public:
    static void reflect(ClassBuilder<followeroff>& c);

    void policesound();
    Routine pedorunn();

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    ObjectRef policebtn;
    ObjectRef policesoundobj;
    ObjectRef gameplaymusic;
    ObjectRef pedosit;
    ObjectRef pedorun;
    Ref<Animator> myplayer;
    ObjectRef moral;
};

}  // namespace mg
