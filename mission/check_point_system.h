#pragma once
// CheckPointSystem: one link of a level's checkpoint chain. A trigger volume that does one scripted thing when the
// player on foot (or the player's car) reaches it: put the player on a mark, complete an objective, play an
// in-game cutscene, run a dialogue, switch objects, play a player animation, fade the screen or just wait. When
// its action ends it activates the sibling that follows it and destroys itself (sibling_chain.h), so the next
// checkpoint becomes the first. The last checkpoint of a chain stays and runs its action again when it is
// released again.
//
// An action is released at once (AutoAction) or by the level's shared HUD action button: entering shows the
// button and takes the controls, leaving an Enter checkpoint hides it and gives them back, a press performs the
// action once (action_button_arming.h).
//
// The eight actions are in check_point_system_actions.cpp.
#include "mission/checkpoint_types.h"
#include "mission/mission_types.h"
#include "platform/core/component.h"
#include "platform/math/types.h"

#include <string>
#include <vector>

namespace mg {

class Animator;
class Button;
class Canvas;
class Collider;
class HUD_PopupManager;
class LevelManager;
class MinimapMarker;
class Text;

// The debug line of a turn to the checkpoint: "rotated", the player's rotation, three spaces, the checkpoint's.
std::string rotatedLogLine(const Quat& player, const Quat& checkpoint);

class CheckPointSystem : public Component {
public:
    // One line of a Dialogue checkpoint.
    struct Dilouges {
        std::string dialoguestrng;
        float dialoguetime = 0;  // seconds the line stays
        ObjectRef Speaker;       // shown while the line is up

        static const char* structName() { return "CheckPointSystem.Dilouges"; }
        static void describe(StructBuilder<Dilouges>& b);
    };

    static void reflect(ClassBuilder<CheckPointSystem>& c);


    // The right collider for `trigger`? Records it as otherTrigger when it is; a wrong-mode collider gets the
    // HUD message for 2 seconds, anything else is ignored.
    bool CheckTriggerType(Collider& other);
    // Releases the action: at once, or by arming the HUD action button.
    void Triggered();
    // Hides the action button and starts the action of checkPointType.
    void PerformAction();
    // Activates the next sibling and destroys this checkpoint at the end of the frame; the last one stays.
    void ActivateNextCheckPoint();
    // Portrait, then the scene "select_map" (for scene bindings).
    void changescene();
    void btnskip() {}

    // ---- actions (check_point_system_actions.cpp) ----
    // Reports ObjectiveName, steps the chain on and gives the controls back.
    void TaskOK();
    void OnSetActiveObjects();
    void function1();
    Routine poscheck();
    Routine ObjectiveCompletion();
    Routine playcutscene();
    Routine startdialogue();
    Routine onanimplay();
    Routine fade();
    Routine wait();
    // A dialogue skip that nothing starts; kept for scene bindings.
    Routine dialogueskip();

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The object of the collider that last passed the check (the player, or the car); null before any.
    GameObject* triggeringObject() const;
    // This checkpoint holds the action button: a press now performs its action.
    bool isArmed() const;

    Trigger trigger = Trigger::Player;
    TriggerType triggerType = TriggerType::Enter;
    CheckPoint checkPointType = CheckPoint::Simple;
    bool AutoAction = false;
    std::string ObjectiveName;
    ObjectiveTaskType objectiveTaskType = ObjectiveTaskType::None;
    bool PostionToCheckpoint = false;
    bool RotationToCheckpoint = false;
    ObjectRef BeforeActionObject;  // hidden after an objective task
    ObjectRef AfterActionObject;   // shown after an objective task
    float ActionDelay = 0;         // seconds of the pick-or-place animation
    ObjectRef ActionParticle;      // effect template copied after a pick or place
    std::string ActionAnimationName;
    float ObjectiveCompletionDelay = 0;  // seconds before a pick-or-place or animation task reports
    Ref<MinimapMarker> MapMarker;        // shown on the minimap; not driven here
    Ref<Canvas> dialogskip;              // not used
    Ref<Canvas> nxtcp;                   // used by dialogueskip only
    ObjectRef ingamecutscene;            // cutscene rig
    int waittime = 0;                    // seconds of the cutscene
    bool usetimer = false;               // false: a dialogue switches the countdown on when it ends
    ObjectRef dialougeposimage;          // dialogue box background
    ObjectRef Tasskbarr;                 // objective bar, hidden during a dialogue
    Ref<Text> diolugeopos;               // dialogue line text
    std::vector<Dilouges> dilogues;
    std::vector<SetActiveObjects> Objects;
    std::string funcionname;        // not used
    std::vector<ObjectRef> objects;  // not used
    int layerno = 0;                 // animator layer of an animation checkpoint
    std::string animationname;
    int timebeforeanim = 0;  // seconds
    int timeafteranim = 0;   // seconds
    bool val = false;        // value of the animator bool `paraname`
    std::string paraname;    // empty: no bool is set
    float waittimeval = 0;   // seconds of a waiting checkpoint

private:
    void actionPressed(const Ref<Button>& button);
    // The object the actions act on: the player (or the car) that released the checkpoint.
    GameObject& player() const;
    HUD_PopupManager& hud() const;
    // The player's animator: the copy taken at creation, else the level manager's (the copy is empty for the first
    // checkpoint of a chain, created before the manager's first frame fills it). Null, with a log line, when the
    // level has none: the caller then skips only its animation step.
    Animator* playerAnimator();
    void turnPlayerToCheckpoint();
    void removeFirstChild();
    void pickOrPlaceOutcome();

    Ref<Button> ActionTriggerButton;
    Ref<LevelManager> LM;
    Ref<Animator> PlayerAnimator;
    Ref<Collider> otherTrigger;
};

}  // namespace mg
