/*
 * Each frame, update() moves or turns the object this component sits on, by one step chosen by
 * cutSceneType. onCreated() runs first and may replace the authored Target with the object tagged
 * "Player", or enable the animator for the Animated type. After that update() keeps no state of
 * its own: every step starts from the camera's current position, so moving the camera from
 * elsewhere simply shifts the path.
 */
#include "mission/level_start_cutscene.h"

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"

namespace mg {

void LevelStartCutscene::reflect(ClassBuilder<LevelStartCutscene>& c) {
    c.field("cutSceneType", &LevelStartCutscene::cutSceneType)
        .field("Target", &LevelStartCutscene::Target)
        .field("Speed", &LevelStartCutscene::Speed)
        .field("StopDistance", &LevelStartCutscene::StopDistance)
        .field("UsePlayerTarget", &LevelStartCutscene::UsePlayerTarget)
        .field("UseLookAt", &LevelStartCutscene::UseLookAt)
        .field("IsSkipAble", &LevelStartCutscene::IsSkipAble)
        .field("offset", &LevelStartCutscene::offset);
}

void LevelStartCutscene::onCreated() {
    // When no player is found, the authored Target stays in use.
    if (UsePlayerTarget)
        if (GameObject* player = world().findWithTag("Player")) Target = player;
    if (cutSceneType == CutSceneType::Animated)
        if (Animator* animator = getComponent<Animator>()) animator->setEnabled(true);
}

void LevelStartCutscene::update() {
    GameObject& camera = gameObject();
    const float dt = world().deltaTime();
    // With Speed 1 and a 0.02 s frame, t is 0.002: the camera covers 0.2% of the distance still
    // left, so it slows as it nears the target.
    const float t = Speed * 0.1f * dt;
    const GameObject* target = Target.get();
    switch (cutSceneType) {
        case CutSceneType::none:
        case CutSceneType::Animated:
            return;
        case CutSceneType::lerpFwd:
            if (target && distance(camera.position(), target->position()) > StopDistance)
                camera.setPosition(lerp(camera.position(), target->position(), t));
            return;
        case CutSceneType::lerpBwd:
            // The aim point is a child of the camera and travels with it, so there is no arrival
            // and no StopDistance test.
            if (const GameObject* child = camera.child(0)) camera.setPosition(lerp(camera.position(), child->position(), t));
            return;
        case CutSceneType::slerp:
            if (target && distance(camera.position(), target->position()) > StopDistance)
                camera.setPosition(slerp(camera.position(), target->position(), t));
            return;
        case CutSceneType::rotateAround:
            if (target) camera.rotateAround(target->position(), Vec3(0, 1, 0), Speed * 10 * dt);
            return;
    }
}

}  // namespace mg
