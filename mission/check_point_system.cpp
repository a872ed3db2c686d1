/*
 * Carries a checkpoint from a physics callback to its action. The callbacks filter the collider
 * through CheckTriggerType, which records it in otherTrigger; Triggered then either runs
 * PerformAction at once or arms the shared button, whose press arrives in actionPressed.
 * PerformAction starts the action chosen by checkPointType, and the actions come back to
 * ActivateNextCheckPoint to move the chain on. The actions read the recorded collider through
 * player(), so a check must have passed before they run. The button belongs to the HUD, so its
 * visibility and its arming are shared between checkpoints and are changed together.
 */
#include "mission/check_point_system.h"

#include "mission/action_button_arming.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "mission/progress.h"
#include "mission/sibling_chain.h"
#include "platform/anim/animator.h"
#include "platform/core/object_switches.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/packages/minimap.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

#include <fmt/format.h>

namespace mg {

// Components are printed x, y, z, w with one decimal, so an identity rotation reads (0.0, 0.0,
// 0.0, 1.0) and turns smaller than that precision do not show.
std::string rotatedLogLine(const Quat& player, const Quat& checkpoint) {
    const auto text = [](const Quat& q) { return fmt::format("({:.1f}, {:.1f}, {:.1f}, {:.1f})", q.x, q.y, q.z, q.w); };
    return "rotated" + text(player) + "   " + text(checkpoint);
}

void CheckPointSystem::Dilouges::describe(StructBuilder<Dilouges>& b) {
    b.field("dialoguestrng", &Dilouges::dialoguestrng)
        .field("dialoguetime", &Dilouges::dialoguetime)
        .field("Speaker", &Dilouges::Speaker);
}

void CheckPointSystem::reflect(ClassBuilder<CheckPointSystem>& c) {
    // ObjectiveCompletion passes this name to invoke() as a string, so renaming TaskOK means
    // changing this entry, the op below and those calls together.
    c.callsLater({"TaskOK"});
    c.field("trigger", &CheckPointSystem::trigger)
        .field("triggerType", &CheckPointSystem::triggerType)
        .field("checkPointType", &CheckPointSystem::checkPointType)
        .field("AutoAction", &CheckPointSystem::AutoAction)
        .field("ActionTriggerButton", &CheckPointSystem::ActionTriggerButton)
        .field("LM", &CheckPointSystem::LM)
        .field("ObjectiveName", &CheckPointSystem::ObjectiveName)
        .field("objectiveTaskType", &CheckPointSystem::objectiveTaskType)
        .field("PostionToCheckpoint", &CheckPointSystem::PostionToCheckpoint)
        .field("RotationToCheckpoint", &CheckPointSystem::RotationToCheckpoint)
        .field("BeforeActionObject", &CheckPointSystem::BeforeActionObject)
        .field("AfterActionObject", &CheckPointSystem::AfterActionObject)
        .field("ActionDelay", &CheckPointSystem::ActionDelay)
        .field("ActionParticle", &CheckPointSystem::ActionParticle)
        .field("ActionAnimationName", &CheckPointSystem::ActionAnimationName)
        .field("PlayerAnimator", &CheckPointSystem::PlayerAnimator)
        .field("ObjectiveCompletionDelay", &CheckPointSystem::ObjectiveCompletionDelay)
        .field("MapMarker", &CheckPointSystem::MapMarker)
        .field("dialogskip", &CheckPointSystem::dialogskip)
        .field("nxtcp", &CheckPointSystem::nxtcp)
        .field("ingamecutscene", &CheckPointSystem::ingamecutscene)
        .field("waittime", &CheckPointSystem::waittime)
        .field("usetimer", &CheckPointSystem::usetimer)
        .field("dialougeposimage", &CheckPointSystem::dialougeposimage)
        .field("Tasskbarr", &CheckPointSystem::Tasskbarr)
        .field("diolugeopos", &CheckPointSystem::diolugeopos)
        .field("dilogues", &CheckPointSystem::dilogues)
        .field("Objects", &CheckPointSystem::Objects)
        .field("otherTrigger", &CheckPointSystem::otherTrigger)
        .field("funcionname", &CheckPointSystem::funcionname)
        .field("objects", &CheckPointSystem::objects)
        .field("layerno", &CheckPointSystem::layerno)
        .field("animationname", &CheckPointSystem::animationname)
        .field("timebeforeanim", &CheckPointSystem::timebeforeanim)
        .field("timeafteranim", &CheckPointSystem::timeafteranim)
        .field("val", &CheckPointSystem::val)
        .field("paraname", &CheckPointSystem::paraname)
        .field("waittimeval", &CheckPointSystem::waittimeval)
        .op("Triggered", &CheckPointSystem::Triggered)
        .op("PerformAction", &CheckPointSystem::PerformAction)
        .op("ActivateNextCheckPoint", &CheckPointSystem::ActivateNextCheckPoint)
        .op("changescene", &CheckPointSystem::changescene)
        .op("btnskip", &CheckPointSystem::btnskip)
        .op("TaskOK", &CheckPointSystem::TaskOK)
        .op("OnSetActiveObjects", &CheckPointSystem::OnSetActiveObjects)
        .op("function1", &CheckPointSystem::function1)
        .op("poscheck", &CheckPointSystem::poscheck)
        .op("ObjectiveCompletion", &CheckPointSystem::ObjectiveCompletion)
        .op("playcutscene", &CheckPointSystem::playcutscene)
        .op("startdialogue", &CheckPointSystem::startdialogue)
        .op("onanimplay", &CheckPointSystem::onanimplay)
        .op("fade", &CheckPointSystem::fade)
        .op("wait", &CheckPointSystem::wait)
        .op("dialogueskip", &CheckPointSystem::dialogueskip);
}

// The level manager is looked up by tag, replacing whatever LM held. The animator and the button
// are copied from it only when it is found, and the button only when it also has a HUD; Triggered
// needs that button unless AutoAction is set.
void CheckPointSystem::onCreated() {
    publishRole(*this);
    LM = LevelManager::findByTag(world(), "LevelManager");
    if (const LevelManager* lm = LM.get()) {
        PlayerAnimator = lm->PlayerAnimator;
        if (const HUD_PopupManager* h = lm->hudPopupManager.get()) ActionTriggerButton = h->ActionButton;
    }
    gameObject().setTag("CP");
}

// More than a test: success changes otherTrigger and a wrong mode shows a message. A failed check
// leaves the earlier otherTrigger in place, so an action already running keeps acting on the
// object that released it.
bool CheckPointSystem::CheckTriggerType(Collider& other) {
    const GameObject& o = other.gameObject();
    const bool onFoot = o.compareTag("Player");
    const bool inCar = o.compareTag("PlayerVehicle");
    if ((trigger == Trigger::Player && onFoot) || (trigger == Trigger::Vehicle && inCar)) {
        otherTrigger = other;
        return true;
    }
    // With trigger set to Player, a collider tagged PlayerVehicle ends up here; one with neither
    // tag passes both lines silently.
    if (trigger == Trigger::Player && inCar) hud().ShowMessage("you need to be out of your vehicle", 2);
    if (trigger == Trigger::Vehicle && onFoot) hud().ShowMessage("you need to be in the vehicle", 2);
    return false;
}

void CheckPointSystem::onTriggerEnter(Collider& other) {
    debugLog("In Trigger Enter" + other.gameObject().name());
    if (triggerType == TriggerType::Enter && CheckTriggerType(other)) {
        // The dereference relies on the check in the condition above, which has just set
        // otherTrigger.
        debugLog("In Trigger Enter with right player" + otherTrigger->gameObject().name());
        Triggered();
    }
}

// A Stay checkpoint checks who stands in it (recording the player, showing the wrong-mode message) on every
// physics step and never releases its action: no level uses one, and acting every step would repeat the action
// fifty times a second.
void CheckPointSystem::onTriggerStay(Collider& other) {
    if (triggerType == TriggerType::Stay) CheckTriggerType(other);
}

void CheckPointSystem::onTriggerExit(Collider& other) {
    debugLog("trig");
    if (triggerType == TriggerType::Exit && CheckTriggerType(other)) {
        debugLog("triging");
        Triggered();
    }
    // The same check runs on leaving, so only the right kind of collider can withdraw the button,
    // and the wrong kind gets its message here too.
    if (triggerType == TriggerType::Enter && CheckTriggerType(other)) {
        Button* button = ActionTriggerButton.get();
        // A button that is already hidden means there is nothing to withdraw, for example after a
        // press. Returning here keeps a player who leaves during a cutscene or dialogue from
        // getting the controls back while the action still runs.
        if (!button || !button->isActiveAndEnabled()) return;
        button->gameObject().setActive(false);
        ActionButtonArming::release(*button, *this);
        currentHudOrThrow(world()).onshowcontrol();
        hud().onshowcontrol();
        debugLog("controls");
    }
}

void CheckPointSystem::Triggered() {
    // Logs both rotations before any turn; turnPlayerToCheckpoint logs them again afterwards.
    if (RotationToCheckpoint) debugLog(rotatedLogLine(player().rotation(), gameObject().rotation()));
    if (AutoAction) {
        PerformAction();
        return;
    }
    // From here on the button must exist. It is shown, the controls are hidden and this checkpoint
    // takes the arming, so that a press is answered by this link and not by another that has
    // listened to the same button.
    Button& button = *ActionTriggerButton;
    button.gameObject().setActive(true);
    hud().onhideControl();
    ActionButtonArming::arm(button, *this);
    // The listener keeps its own reference to the button it was added to, so actionPressed can
    // test that button even if ActionTriggerButton changes later.
    button.onClick.addListener(*this, [this, pressed = ActionTriggerButton] { actionPressed(pressed); });
}

// Every arming adds a listener and none is ever removed; only the checkpoint holding the arming acts, once. A
// checkpoint that stepped on earlier in this frame still hears the press (its destruction waits for the end of
// the frame) and must not act again.
void CheckPointSystem::actionPressed(const Ref<Button>& pressed) {
    if (gameObject().isDestroyRequested()) return;
    const Button* button = pressed.get();
    // Giving up the arming is also the test for holding it. After three entries one press calls
    // this three times: the first call releases the arming and acts, the other two find it gone
    // and return.
    if (!button || !ActionButtonArming::release(*button, *this)) return;
    PerformAction();
}

bool CheckPointSystem::isArmed() const {
    const Button* button = ActionTriggerButton.get();
    return button && ActionButtonArming::isHeldBy(*button, *this);
}

// Reached from a press, from AutoAction or through a binding, so it hides the button and drops the
// arming itself; after a press the arming is already gone. This happens before the action starts,
// so the button is not left on screen while a routine waits. SetActive finishes within the call,
// while the other kinds run as routines that can wait over several frames.
void CheckPointSystem::PerformAction() {
    if (Button* button = ActionTriggerButton.get()) {
        button->gameObject().setActive(false);
        ActionButtonArming::release(*button, *this);
    }
    switch (checkPointType) {
        case CheckPoint::Simple: startRoutine(poscheck()); break;
        case CheckPoint::ObjectiveTask: startRoutine(ObjectiveCompletion()); break;
        case CheckPoint::Cutscene: startRoutine(playcutscene()); break;
        case CheckPoint::Dialogue: startRoutine(startdialogue()); break;
        case CheckPoint::SetActive: OnSetActiveObjects(); break;
        case CheckPoint::animation: startRoutine(onanimplay()); break;
        case CheckPoint::fader: startRoutine(fade()); break;
        case CheckPoint::waiting: startRoutine(wait()); break;
    }
}

// The last link returns before the turn, so there RotationToCheckpoint has an effect only in
// actions that turn the player themselves. For the other links the turn applies whatever the
// action was, and it comes before the hand-over because it reads this checkpoint's rotation.
void CheckPointSystem::ActivateNextCheckPoint() {
    GameObject* next = nextChainLink(gameObject());
    if (!next) return;
    if (RotationToCheckpoint) turnPlayerToCheckpoint();
    handOver(gameObject(), *next);
}

void CheckPointSystem::changescene() {
    screenOf(world()).setOrientation(ScreenOrientation::Portrait);
    world().loadScene(scene_names::MapSelect);
}

GameObject* CheckPointSystem::triggeringObject() const {
    const Collider* c = otherTrigger.get();
    return c ? &c->gameObject() : nullptr;
}

// Valid only after CheckTriggerType has accepted a collider; triggeringObject() is the variant
// that can be asked earlier. For a Vehicle trigger this is the car.
GameObject& CheckPointSystem::player() const { return otherTrigger->gameObject(); }

// Needs both the level manager and its HUD; there is no fallback as in onCreated.
HUD_PopupManager& CheckPointSystem::hud() const { return *LM->hudPopupManager; }

// Copies the whole rotation, not just the heading, so a tilted checkpoint tilts the player. The
// line is logged after the change and should show the same values twice.
void CheckPointSystem::turnPlayerToCheckpoint() {
    GameObject& p = player();
    p.setRotation(gameObject().rotation());
    debugLog(rotatedLogLine(p.rotation(), gameObject().rotation()));
}

Animator* CheckPointSystem::playerAnimator() {
    // A copy that is set wins. Otherwise the lookup below stores what it finds, so later calls
    // stop here and onanimplay can read PlayerAnimator directly after its wait.
    if (Animator* a = PlayerAnimator.get()) return a;
    if (const LevelManager* lm = LM.get()) {
        PlayerAnimator = lm->PlayerAnimator;
        // Before the manager's first frame its animator is still the one of playeraforanim, not yet taken.
        if (!PlayerAnimator)
            if (const GameObject* source = lm->playeraforanim.get()) PlayerAnimator = source->getComponent<Animator>();
    }
    if (Animator* a = PlayerAnimator.get()) return a;
    debugLog(describe() + ": no player animator, the animation is skipped");
    return nullptr;
}

}  // namespace mg
