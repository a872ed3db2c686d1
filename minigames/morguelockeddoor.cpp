/*
 * Plays a scripted scene behind a key door as a chain of routines. The press starts doorsound,
 * which moves the bed, completes the objective and then starts fade and startdialogue side by
 * side; neither waits for the other. Both reach the HUD through the running level's GameManager
 * and fetch it again after a wait instead of keeping the reference across it.
 */
#include "minigames/morguelockeddoor.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/packages/joystick.h"
#include "platform/physics/collider.h"
#include "platform/ui/graphic.h"

namespace mg {

namespace {

// The HUD on the scene object of the running level's GameManager.
HUD_PopupManager& runningLevelHud(const World& world) {
    // Throws when either part is missing, so callers use the result without a check.
    GameManager* game = currentGameManager(world);
    if (!game) throw MissingReference("the running level's GameManager");
    HUD_PopupManager* hud = game->getComponent<HUD_PopupManager>();
    if (!hud) throw MissingReference("HUD_PopupManager next to the running level's GameManager");
    return *hud;
}

// Looks on the controls object first, then among its children. Null, as when there are no
// controls, makes fade leave out the stick steps.
Joystick* movementStickOf(const HUD_PopupManager& hud) {
    GameObject* controls = hud.controlss.get();
    if (!controls) return nullptr;
    if (Joystick* stick = controls->getComponent<Joystick>()) return stick;
    return controls->getComponentInChildren<Joystick>(true);
}

}  // namespace

void morguelockeddoor::reflect(ClassBuilder<morguelockeddoor>& c) {
    c.field("doorToOpen", &morguelockeddoor::doorToOpen)
        .field("morguebed", &morguelockeddoor::morguebed)
        .field("hand", &morguelockeddoor::hand)
        .field("spearpanelbutton", &morguelockeddoor::spearpanelbutton)
        .field("dooropensound", &morguelockeddoor::dooropensound)
        .field("key1", &morguelockeddoor::key1)
        .field("axe", &morguelockeddoor::axe)
        .field("grany", &morguelockeddoor::grany)
        .field("grany1", &morguelockeddoor::grany1)
        .field("ObjectiveName", &morguelockeddoor::ObjectiveName)
        .field("dialougeposimage", &morguelockeddoor::dialougeposimage)
        .field("Tasskbarr", &morguelockeddoor::Tasskbarr)
        .field("diolugeopos", &morguelockeddoor::diolugeopos)
        .field("dilogues", &morguelockeddoor::dilogues)
        .field("usetimer", &morguelockeddoor::usetimer)
        .op("actionbtndoor", &morguelockeddoor::actionbtndoor)
        .op("doorsound", &morguelockeddoor::doorsound)
        .op("fade", &morguelockeddoor::fade)
        .op("startdialogue", &morguelockeddoor::startdialogue);
}

void morguelockeddoor::onTriggerEnter(Collider& other) {
    // The press makes spearpanelbutton unusable, so this last test keeps the door from being
    // offered again even if key1 is shown once more.
    if (other.gameObject().compareTag("Player") && key1->activeInHierarchy() && spearpanelbutton->interactable())
        hand->gameObject().setActive(true);
}

void morguelockeddoor::actionbtndoor() {
    animatorOn(doorToOpen).setTrigger("close");
    hand->gameObject().setActive(false);
    startRoutine(doorsound());
    spearpanelbutton->setInteractable(false);
    key1->setActive(false);
    // This is the door's own source, separate from the dooropensound object that doorsound
    // switches on and off.
    AudioSource* doorAudio = doorToOpen->getComponent<AudioSource>();
    if (!doorAudio) throw MissingReference("AudioSource on " + doorToOpen->name());
    doorAudio->setEnabled(false);
}

Routine morguelockeddoor::doorsound() {
    dooropensound->setActive(true);
    co_await waitSeconds(3);
    dooropensound->setActive(false);
    animatorOn(morguebed).setTrigger("close");
    co_await waitSeconds(6);
    LevelManager* level = currentLevelManager(world());
    if (!level) throw MissingReference("the running level's LevelManager");
    level->TaskCompleted(ObjectiveName);
    // Not awaited, so the lines below run while the screen is being covered: grany1 goes at the
    // start of the fade, and grany appears a second later, after the wait in fade.
    startRoutine(fade());
    axe->setActive(true);
    grany1->setActive(false);
    // The press hid the key already; this also catches one shown again during the 3 + 6 seconds
    // since.
    key1->setActive(false);
    startRoutine(startdialogue());
}

Routine morguelockeddoor::fade() {
    HUD_PopupManager& hud = runningLevelHud(world());
    if (Joystick* stick = movementStickOf(hud)) {
        stick->domove = true;
        stick->abc();
    }
    hud.fader->cover(1);
    // As long as the cover above; change the two together, or grany may appear before the screen
    // is covered.
    co_await waitSeconds(1);
    grany->setActive(true);
    runningLevelHud(world()).fader->reveal(1);
    // The stick is looked up again too, so no pointer from before the wait is used. domove, set
    // before the cover, is cleared once the reveal has been started.
    if (Joystick* stick = movementStickOf(runningLevelHud(world()))) stick->domove = false;
}

Routine morguelockeddoor::startdialogue() {
    // The controls and Tasskbarr stay off until the loop is done, so a line must not leave the
    // routine early. Lines of 2 and 3 seconds give them back after about 5; an empty list does so
    // at once.
    runningLevelHud(world()).onhideControl();
    Tasskbarr->setActive(false);
    // A copy: the lines stay as they were when the dialogue began.
    const std::vector<Dilouges> lines = dilogues;
    for (const Dilouges& line : lines) {
        // Label and image go off first, so that each text is put in while hidden and then appears
        // together with its image.
        diolugeopos->gameObject().setActive(false);
        dialougeposimage->setActive(false);
        diolugeopos->setText(line.dialoguestrng);
        // A line without a speaker still shows, so that the dialogue always ends and gives the controls back.
        if (GameObject* speaker = line.Speaker.get()) speaker->setActive(true);
        dialougeposimage->setActive(true);
        diolugeopos->gameObject().setActive(true);
        co_await waitSeconds(line.dialoguetime);
        // The label's object stays on after a line, so its text is emptied; the image is switched
        // off instead.
        diolugeopos->setText("");
        if (GameObject* speaker = line.Speaker.get()) speaker->setActive(false);
        dialougeposimage->setActive(false);
    }
    runningLevelHud(world()).onshowcontrol();
    Tasskbarr->setActive(true);
}

}  // namespace mg
