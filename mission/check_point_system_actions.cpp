// The eight actions of a checkpoint, and the steps they share. Each ends by stepping the chain on, directly or
// through TaskOK(); the routines end with the checkpoint's object, which that step destroys.
#include "mission/check_point_system.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/anim/animator.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/packages/joystick.h"
#include "platform/packages/screen_fader.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace mg {

namespace {

// Looks on the controls object itself first, then below it. The result is null when the HUD has no
// controls object or no stick is found, and fade() tests for that.
Joystick* stickOf(const HUD_PopupManager& hud) {
    GameObject* o = hud.controlss.get();
    if (!o) return nullptr;
    if (Joystick* j = o->getComponent<Joystick>()) return j;
    return o->getComponentInChildren<Joystick>(true);
}

}  // namespace

// The objective is reported before the chain moves. Using hud() after the step is possible because
// this checkpoint is destroyed only at the end of the frame.
void CheckPointSystem::TaskOK() {
    LM->TaskCompleted(ObjectiveName);
    ActivateNextCheckPoint();
    hud().onshowcontrol();
}

void CheckPointSystem::function1() {
    debugLog("it's my function");
    currentHudOrThrow(world()).onhideControl();
}

Routine CheckPointSystem::poscheck() {
    if (PostionToCheckpoint) {
        debugLog("rotation");
        GameObject& p = player();
        const Vec3 mark = gameObject().position();
        // Only x and z come from the mark, the height stays the player's: a player at (2, 1.5, 3)
        // and a mark at (10, 0, 20) give (10, 1.5, 20).
        p.setPosition(Vec3(mark.x, p.position().y, mark.z));
        co_await waitSeconds(0.1f);
    }
    if (RotationToCheckpoint) {
        turnPlayerToCheckpoint();
        co_await waitSeconds(0.1f);
    }
    ActivateNextCheckPoint();
}

// A checkpoint can be released again (the last link, a second entry before the delayed report, a car): each
// release takes one child away while any is left, and a checkpoint without children goes on with its task.
void CheckPointSystem::removeFirstChild() {
    for (GameObject* child : gameObject().children())
        if (!child->isDestroyRequested()) {
            // Destruction waits for the end of the frame, so a child already taken is still
            // listed; without the test above, a second release in the same frame would pick it
            // again and remove nothing.
            world().destroy(*child);
            return;
        }
}

// None reports at once, the two animation tasks report through a delayed TaskOK, and CallAFunction
// moves the chain on without reporting an objective.
Routine CheckPointSystem::ObjectiveCompletion() {
    removeFirstChild();
    switch (objectiveTaskType) {
        case ObjectiveTaskType::None: TaskOK(); break;
        case ObjectiveTaskType::PickORPlace: {
            // A car stops here: nothing is scheduled and the chain stays where it is, although the
            // child has already been removed.
            if (!player().compareTag("Player")) break;
            debugLog(player().name());
            // The delay counts from here, alongside the waits below. With both placement flags set
            // and an ActionDelay of 2, the object swap comes after 0.35 + 0.35 + 2 = 2.7 seconds;
            // a shorter ObjectiveCompletionDelay moves the chain on first, which destroys this
            // checkpoint and ends the routine before the swap.
            invoke("TaskOK", ObjectiveCompletionDelay);
            if (PostionToCheckpoint) {
                debugLog("rotation");
                // Takes the checkpoint's height as well, unlike poscheck.
                player().setPosition(gameObject().position());
                co_await waitSeconds(0.35f);
            }
            if (RotationToCheckpoint) {
                turnPlayerToCheckpoint();
                co_await waitSeconds(0.35f);
            }
            if (Animator* a = playerAnimator()) a->play(ActionAnimationName, 5);
            co_await waitSeconds(ActionDelay);
            pickOrPlaceOutcome();
            break;
        }
        case ObjectiveTaskType::OnlyAnimation: {
            if (!player().compareTag("Player")) break;
            invoke("TaskOK", ObjectiveCompletionDelay);
            if (PostionToCheckpoint) debugLog("rotation");
            player().setPosition(gameObject().position());
            if (RotationToCheckpoint) player().setRotation(gameObject().rotation());
            // Both animation tasks use layer 5, whereas onanimplay takes its layer from layerno.
            if (Animator* a = playerAnimator()) a->crossFadeInFixedTime(ActionAnimationName, 0.1f, 5);
            break;
        }
        case ObjectiveTaskType::CallAFunction:
            debugLog("its function");
            function1();
            ActivateNextCheckPoint();
            break;
    }
}

// The object swap after a pick or place. The effect copy needs both objects (its place and its turn): without
// one of them only the effect is left out.
void CheckPointSystem::pickOrPlaceOutcome() {
    GameObject* after = AfterActionObject.get();
    GameObject* before = BeforeActionObject.get();
    if (after) after->setActive(true);
    if (const GameObject* effect = ActionParticle.get()) {
        if (after && before) {
            // The copy stands where the new object is and is turned like the old one.
            GameObject& copy = world().instantiate(*effect, after->position(), before->rotation());
            const ParticleSystem* particles = effect->getComponentInChildren<ParticleSystem>(true);
            // The lifetime is read from the template; without a particle system it is 0 and the
            // copy goes without delay.
            world().destroy(copy, particles ? particles->duration : 0.0f);
        } else {
            debugLog(describe() + ": the action effect needs both the before and the after object; left out");
        }
    }
    if (before) before->setActive(false);
}

Routine CheckPointSystem::playcutscene() {
    hud().onhideControl();
    setObjectActive(ingamecutscene, true);
    // The player camera is off only while the cutscene rig is on. The level manager is looked up
    // again after the wait instead of being kept across it.
    setObjectActive(currentLevelManagerOrThrow(world()).PlayerCamera, false);
    co_await waitSeconds(static_cast<float>(waittime));
    setObjectActive(ingamecutscene, false);
    setObjectActive(currentLevelManagerOrThrow(world()).PlayerCamera, true);
    hud().onshowcontrol();
    ActivateNextCheckPoint();
}

Routine CheckPointSystem::startdialogue() {
    hud().onhideControl();
    setObjectActive(Tasskbarr, false);
    // The size is read again on each pass, so a list that shrinks during a line ends the loop
    // early. An empty list goes straight to the closing steps.
    for (std::size_t i = 0; i < dilogues.size(); ++i) {
        const Dilouges line = dilogues[i];  // a copy: the list may change while the line is up
        // Text and box are hidden while the content changes and shown once the line and its
        // speaker are ready. The text object is required as soon as there is one line.
        setObjectActive(diolugeopos, false);
        setObjectActive(dialougeposimage, false);
        diolugeopos->setText(line.dialoguestrng);
        setObjectActive(line.Speaker, true);
        setObjectActive(dialougeposimage, true);
        setObjectActive(diolugeopos, true);
        co_await waitSeconds(line.dialoguetime);
        diolugeopos->setText("");
        setObjectActive(line.Speaker, false);
        setObjectActive(dialougeposimage, false);
    }
    // As authored levels use it: false switches the countdown on, true leaves it alone.
    if (!usetimer) LM->UseTimer = true;
    hud().onshowcontrol();
    setObjectActive(Tasskbarr, true);
    ActivateNextCheckPoint();
}

void CheckPointSystem::OnSetActiveObjects() {
    // Entries apply in list order, so when an object is listed twice the later state stays.
    for (const SetActiveObjects& entry : Objects) setObjectActive(entry.sceneObject, entry.state);
    ActivateNextCheckPoint();
    hud().onshowcontrol();
}

Routine CheckPointSystem::onanimplay() {
    hud().onhideControl();
    co_await waitSeconds(static_cast<float>(timebeforeanim));
    // Looked up after the first wait, which gives the level manager time to fill in its animator.
    Animator* animator = playerAnimator();
    if (animator) {
        if (!paraname.empty()) animator->setBool(paraname, val);
        animator->crossFadeInFixedTime(animationname, 0.1f, layerno);
    }
    co_await waitSeconds(static_cast<float>(timeafteranim));
    // Reads the stored reference instead of calling playerAnimator() again, so a missing animator
    // is logged once per run.
    if (!paraname.empty())
        if (Animator* a = PlayerAnimator.get()) a->setBool(paraname, val);
    ActivateNextCheckPoint();
    hud().onshowcontrol();
}

Routine CheckPointSystem::fade() {
    Joystick* stick = stickOf(currentHudOrThrow(world()));
    if (stick) {
        stick->domove = true;
        stick->abc();
    }
    hud().fader->cover(1);
    co_await waitSeconds(1);
    hud().fader->reveal(1);
    // Must come before the step below, which can end this routine and would leave domove set. The
    // stick is looked up afresh after the wait.
    if (Joystick* s = stickOf(currentHudOrThrow(world()))) s->domove = false;
    // The chain moves on as soon as the reveal has been started, without waiting for it.
    ActivateNextCheckPoint();
}

Routine CheckPointSystem::wait() {
    co_await waitSeconds(waittimeval);
    ActivateNextCheckPoint();
}

Routine CheckPointSystem::dialogueskip() {
    co_await waitSeconds(1);
    // Switches the countdown on whatever usetimer says, unlike startdialogue.
    LM->UseTimer = true;
    hud().onshowcontrol();
    setObjectActive(Tasskbarr, true);
    setComponentEnabled(nxtcp, true);
    ActivateNextCheckPoint();
}

}  // namespace mg
