#pragma once
// Transponder: a teleporter link of a chain. When the player on foot walks into it, the screen is covered, the
// player is put at TargetLocation, the two alternative environments are swapped, and the chain steps on while the
// screen is revealed. As the last link of its chain it stays and teleports again at the next entry.
#include "platform/core/component.h"

namespace mg {

class Collider;
class LevelManager;

class Transponder : public Component {
public:
    static void reflect(ClassBuilder<Transponder>& c);

    // With a next link: activates it and destroys this link at the end of the frame.
    void ActivateNext();
    // The teleport of `other`'s object.
    Routine Transpond(Ref<Collider> other);

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;

    ObjectRef TargetLocation;
    Ref<LevelManager> LM;
    ObjectRef OldEnv;
    ObjectRef NewEnv;

private:
    void coverScreen(bool cover);
};

// The environment swap: the one shown gives way to the other; with both shown or both hidden nothing changes.
void swapEnvironments(GameObject* oldEnv, GameObject* newEnv);

}  // namespace mg
