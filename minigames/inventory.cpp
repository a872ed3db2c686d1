/*
 * Runs the item chain by switching scene objects and panel buttons; no separate list of owned
 * items is kept. A pick-up makes the item's panel button clickable, and that button's handler
 * checks this before it puts the item in hand and, for most items, reveals the next one. So a
 * button's interactable state records ownership, and the active state of the held bowl is what the
 * final drop tests. Opening a panel stops time, and the selections or maintourch start it again.
 * Apart from this chain, update drains the battery while lighton is set.
 */
#include "minigames/inventory.h"

#include "minigames/fill_meter.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/core/object_switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/published_instance.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace mg {

namespace {
// A missing button counts as not clickable, so a selection whose panel button is not set in the
// scene does nothing.
bool clickable(const Ref<Button>& button) {
    const Button* b = button.get();
    return b && b->interactable();
}
void makeClickable(const Ref<Button>& button, bool clickable) {
    if (Button* b = button.get()) b->setInteractable(clickable);
}
// Takes pointers so that a braced list of fields can be passed without copying each reference; the
// objects are switched off in list order.
void hide(std::initializer_list<const ObjectRef*> objects) {
    for (const ObjectRef* o : objects) setObjectActive(*o, false);
}
// Follows level manager, game manager and HUD in turn and gives null as soon as one link is
// absent, so a caller has to test only the final result.
HUD_PopupManager* levelHud(const World& world) {
    const LevelManager* lm = currentLevelManager(world);
    const GameManager* gm = lm ? lm->gameManager.get() : nullptr;
    return gm ? gm->hudPopupManager.get() : nullptr;
}
}  // namespace

inventory* inventory::instamce(const World& world) { return publishedInstance<inventory>(world); }

// The strings are the registered names and stand apart from the C++ identifiers. Keep a string,
// odd spelling included, when its member is renamed, or the registered name changes with it.
void inventory::reflect(ClassBuilder<inventory>& c) {
    c.field("tourchon", &inventory::tourchon)
        .field("tourchoff", &inventory::tourchoff)
        .field("tourch", &inventory::tourch)
        .field("batry", &inventory::batry)
        .field("maintorch", &inventory::maintorch)
        .field("Mask", &inventory::Mask)
        .field("batrypickbtn", &inventory::batrypickbtn)
        .field("battry", &inventory::battry)
        .field("inventrypanel", &inventory::inventrypanel)
        .field("hintpanel", &inventory::hintpanel)
        .field("hint1", &inventory::hint1)
        .field("hint3", &inventory::hint3)
        .field("hint4", &inventory::hint4)
        .field("hint6", &inventory::hint6)
        .field("hint7", &inventory::hint7)
        .field("key1", &inventory::key1)
        .field("pickkey1btn", &inventory::pickkey1btn)
        .field("keyinhand", &inventory::keyinhand)
        .field("Key1btn", &inventory::Key1btn)
        .field("spear", &inventory::spear)
        .field("spearpickbtn", &inventory::spearpickbtn)
        .field("spearinhand", &inventory::spearinhand)
        .field("spearpanelbtn", &inventory::spearpanelbtn)
        .field("axe", &inventory::axe)
        .field("axepickbutn", &inventory::axepickbutn)
        .field("axeinhand", &inventory::axeinhand)
        .field("axepanelbtn", &inventory::axepanelbtn)
        .field("firsaidbox", &inventory::firsaidbox)
        .field("firstaidpickbtnn", &inventory::firstaidpickbtnn)
        .field("firstaidinhandd", &inventory::firstaidinhandd)
        .field("firstaidpanelbtn", &inventory::firstaidpanelbtn)
        .field("fuse", &inventory::fuse)
        .field("fusepickbtn", &inventory::fusepickbtn)
        .field("fuseinhand", &inventory::fuseinhand)
        .field("fusepanelbtn", &inventory::fusepanelbtn)
        .field("bloodbowl", &inventory::bloodbowl)
        .field("bloodbowlpikbtn", &inventory::bloodbowlpikbtn)
        .field("bloodbowlinhand", &inventory::bloodbowlinhand)
        .field("bloodbowlpanelinhand", &inventory::bloodbowlpanelinhand)
        .field("blodbownatdropplace", &inventory::blodbownatdropplace)
        .field("arow", &inventory::arow)
        .field("blooddropbtn", &inventory::blooddropbtn)
        .field("grandmother", &inventory::grandmother)
        .field("lady", &inventory::lady)
        .field("bro", &inventory::bro)
        .field("radio", &inventory::radio)
        .field("ingamecutscene", &inventory::ingamecutscene)
        .field("waittime", &inventory::waittime)
        .op("torchon", &inventory::torchon)
        .op("torchoff", &inventory::torchoff)
        .op("maintourch", &inventory::maintourch)
        .op("batryrecharge", &inventory::batryrecharge)
        .op("inventorybtn", &inventory::inventorybtn)
        .op("hintbtn", &inventory::hintbtn)
        .op("batryhint", &inventory::batryhint)
        .op("keyhint", &inventory::keyhint)
        .op("spearhint", &inventory::spearhint)
        .op("axehint", &inventory::axehint)
        .op("firstaidhint", &inventory::firstaidhint)
        .op("fusehint", &inventory::fusehint)
        .op("bloodbowlhint", &inventory::bloodbowlhint)
        .op("key1pick", &inventory::key1pick)
        .op("spearpicking", &inventory::spearpicking)
        .op("axepicking", &inventory::axepicking)
        .op("firstaidpicking", &inventory::firstaidpicking)
        .op("fusepicking", &inventory::fusepicking)
        .op("bloodbowlpiicking", &inventory::bloodbowlpiicking)
        .op("keybtn1", &inventory::keybtn1)
        .op("speackpickbtn", &inventory::speackpickbtn)
        .op("axepickbtn", &inventory::axepickbtn)
        .op("firstaidpickbtn", &inventory::firstaidpickbtn)
        .op("fuseplacebtn", &inventory::fuseplacebtn)
        .op("bloodbowlpanelebtn", &inventory::bloodbowlpanelebtn)
        .op("bloodbowldrop", &inventory::bloodbowldrop)
        .op("playcutscene", &inventory::playcutscene);
}

void inventory::onCreated() {
    publishInstance(*this);
    lighton = false;
    // The later links of the chain start hidden and are revealed one by one: axe by speackpickbtn,
    // firsaidbox by axepickbtn, fuse by firstaidpickbtn, bloodbowl by fuseplacebtn. The key is not
    // in the list, as it is the first thing to find. arow waits for the bowl's pick-up,
    // blodbownatdropplace for its drop.
    hide({&firsaidbox, &spear, &axe, &arow, &blodbownatdropplace, &bloodbowl, &fuse});
}

// ---- the torch ----

void inventory::torchon() {
    // This flag is what update tests, so the drain begins with the next update. The battery keeps
    // the fill it had.
    lighton = true;
    setObjectActive(batry, true);
    setObjectActive(tourchon, false);
    setObjectActive(tourchoff, true);
    setObjectActive(tourch, true);
}

void inventory::torchoff() {
    // Stops the drain at the present fill, so time spent with the torch off costs no battery.
    lighton = false;
    setObjectActive(batry, false);
    setObjectActive(tourchon, true);
    setObjectActive(tourchoff, false);
    setObjectActive(tourch, false);
}

// The light stays "on" when the battery runs empty, so the light goes out again every frame until a recharge.
void inventory::update() {
    if (!lighton) return;
    Image* battery = Mask.get();
    if (!battery) {
        // The flag limits this to one log entry; without it an unset Mask would add an error every
        // frame while the torch is on.
        if (!reportedNoMask_) log().error(describe() + ": no battery image (Mask); the torch never runs down");
        reportedNoMask_ = true;
        return;
    }
    // Just the drain rate is given, since this meter has no taps and no winning line; the other
    // members keep their defaults.
    const MeterTuning drain{.drainPerFrame = kBatteryDrainPerFrame};
    battery->setFillAmount(drainedFill(battery->fillAmount(), world().deltaTime(), drain));
    // Tested after the drain, so the light goes out in the same frame the fill reaches zero.
    // lighton, tourch and batry are left alone, so if maintourch shows the torch again on an empty
    // battery, the next update hides it.
    if (battery->fillAmount() <= 0.0f) {
        setObjectActive(maintorch, false);
        setObjectActive(tourchon, true);
        setObjectActive(tourchoff, false);
    }
}

void inventory::batryrecharge() {
    // Sets the fill to full rather than adding to it: a battery at 0.2 and one at 0 both end at 1.
    // maintorch is not switched on here, so a torch that went dark stays dark until maintourch is
    // called.
    if (Image* battery = Mask.get()) battery->setFillAmount(1);
    setObjectActive(batrypickbtn, false);
}

// ---- panels and hints ----

void inventory::inventorybtn() {
    setObjectActive(inventrypanel, true);
    world().setTimeScale(0);
}

void inventory::hintbtn() {
    setObjectActive(hintpanel, true);
    world().setTimeScale(0);
}

// Puts the torch back in hand in place of any of the six items. It has no clickable check, unlike
// the item selections, so it can end the pause even before anything has been picked up.
void inventory::maintourch() {
    world().setTimeScale(1);
    setObjectActive(maintorch, true);
    hide({&spearinhand, &keyinhand, &axeinhand, &firstaidinhandd, &fuseinhand, &bloodbowlinhand, &inventrypanel});
}

// The battery, key and first-aid hints share hint1. These handlers just show their hint; none of
// them hides another or touches the time scale.
void inventory::batryhint() { setObjectActive(hint1, true); }
void inventory::keyhint() { setObjectActive(hint1, true); }
void inventory::spearhint() { setObjectActive(hint3, true); }
void inventory::axehint() { setObjectActive(hint4, true); }
void inventory::firstaidhint() { setObjectActive(hint1, true); }
void inventory::fusehint() { setObjectActive(hint6, true); }
void inventory::bloodbowlhint() { setObjectActive(hint7, true); }

// ---- pick-ups ----

void inventory::completeObjective(const char* name) {
    // Without a level manager the report is dropped, and the pick-up or drop that called this
    // still goes through.
    if (LevelManager* lm = currentLevelManager(world())) lm->TaskCompleted(name);
}

// The pattern of all the pick-ups: report the objective, take the item and its pick-up button out
// of the world, and enable the panel button that the matching selection checks. Nothing is put in
// hand yet; that takes a selection from the panel.
void inventory::key1pick() {
    completeObjective("1");
    setObjectActive(key1, false);
    makeClickable(Key1btn, true);
    setObjectActive(pickkey1btn, false);
}

void inventory::spearpicking() {
    setObjectActive(spear, false);
    makeClickable(spearpanelbtn, true);
    setObjectActive(spearpickbtn, false);
    // The spear reports last, so TaskCompleted runs when the spear's panel button is already
    // enabled; the other pick-ups report before that step.
    completeObjective("3");
}

void inventory::axepicking() {
    completeObjective("5");
    setObjectActive(axe, false);
    makeClickable(axepanelbtn, true);
    setObjectActive(axepickbutn, false);
    // Taking the axe also removes this character, as taking the fuse removes lady. Neither is
    // shown again by this class.
    setObjectActive(grandmother, false);
}

void inventory::firstaidpicking() {
    completeObjective("7");
    setObjectActive(firsaidbox, false);
    makeClickable(firstaidpanelbtn, true);
    setObjectActive(firstaidpickbtnn, false);
}

void inventory::fusepicking() {
    setObjectActive(lady, false);
    completeObjective("9");
    setObjectActive(fuse, false);
    makeClickable(fusepanelbtn, true);
    setObjectActive(fusepickbtn, false);
}

void inventory::bloodbowlpiicking() {
    completeObjective("11");
    // Shown from the pick-up of the bowl until bloodbowldrop hides it.
    setObjectActive(arow, true);
    setObjectActive(bloodbowl, false);
    makeClickable(bloodbowlpanelinhand, true);
    setObjectActive(bloodbowlpikbtn, false);
}

// ---- selections ----

void inventory::resume() { world().setTimeScale(1); }

// Unlike the other selections, the key leaves what else is held in hand.
void inventory::keybtn1() {
    // A refused press returns before resume(), so the panel stays open and time stays stopped.
    // resume() itself only resets the time scale; closing the panel is the work of the hide list
    // in each selection.
    if (!clickable(Key1btn)) return;
    setObjectActive(keyinhand, true);
    hide({&maintorch, &inventrypanel});
    resume();
}

void inventory::speackpickbtn() {
    if (!clickable(spearpanelbtn)) return;
    resume();
    // Selecting the spear, not picking it up, is what brings the axe into the world. A player who
    // never opens the panel to select an item therefore doesn't advance the chain.
    setObjectActive(axe, true);
    setObjectActive(spearinhand, true);
    hide({&maintorch, &inventrypanel, &keyinhand});
}

void inventory::axepickbtn() {
    if (!clickable(axepanelbtn)) return;
    resume();
    setObjectActive(firsaidbox, true);
    setObjectActive(axeinhand, true);
    // Each hide list names the torch, the panel and the items earlier in the chain, so the lists
    // grow from one selection to the next. An item added to the chain has to go into the lists of
    // the selections after it and into maintourch.
    hide({&maintorch, &spearinhand, &inventrypanel, &keyinhand});
}

void inventory::firstaidpickbtn() {
    if (!clickable(firstaidpanelbtn)) return;
    resume();
    setObjectActive(fuse, true);
    setObjectActive(firstaidinhandd, true);
    hide({&axeinhand, &maintorch, &spearinhand, &inventrypanel, &keyinhand});
}

void inventory::fuseplacebtn() {
    if (!clickable(fusepanelbtn)) return;
    resume();
    setObjectActive(bloodbowl, true);
    setObjectActive(fuseinhand, true);
    hide({&firstaidinhandd, &axeinhand, &maintorch, &spearinhand, &inventrypanel, &keyinhand});
}

// The end of the chain: no further item is revealed. It matters because it activates
// bloodbowlinhand, without which bloodbowldrop does nothing.
void inventory::bloodbowlpanelebtn() {
    if (!clickable(bloodbowlpanelinhand)) return;
    resume();
    hide({&fuseinhand, &firstaidinhandd, &axeinhand, &maintorch, &spearinhand, &inventrypanel, &keyinhand});
    setObjectActive(bloodbowlinhand, true);
}

// ---- the drop and the cutscene ----

void inventory::bloodbowldrop() {
    const GameObject* held = bloodbowlinhand.get();
    // activeInHierarchy also depends on the parents, so a bowl under a hidden parent counts as not
    // held. Hiding the bowl further down makes an immediate second call stop here, before it could
    // report "12" or start the cutscene again.
    if (!held || !held->activeInHierarchy()) return;
    setObjectActive(bro, true);
    completeObjective("12");
    setObjectActive(blodbownatdropplace, true);
    setObjectActive(bloodbowlinhand, false);
    makeClickable(fusepanelbtn, false);
    startRoutine(playcutscene());
    setObjectActive(arow, false);
    setObjectActive(blooddropbtn, false);
    // Silences the radio by disabling its audio source; the object itself stays in the scene. A
    // radio without a source is passed over.
    if (const GameObject* r = radio.get())
        if (AudioSource* source = r->getComponent<AudioSource>()) source->setEnabled(false);
}

Routine inventory::playcutscene() {
    if (HUD_PopupManager* hud = levelHud(world())) hud->onhideControl();
    setObjectActive(ingamecutscene, true);
    const LevelManager* lm = currentLevelManager(world());
    // Copied before the wait, so the camera switched back on afterwards is the one switched off
    // here, even if the level manager has changed or gone by then.
    const ObjectRef camera = lm ? lm->PlayerCamera : ObjectRef();
    setObjectActive(camera, false);
    // waittime is a whole number of seconds set in the scene: 5 keeps the cutscene up for 5
    // seconds, and the default 0 asks for no delay.
    co_await waitSeconds(static_cast<float>(waittime));
    setObjectActive(ingamecutscene, false);
    setObjectActive(camera, true);
    // Looked up afresh, because a raw HUD pointer kept across the wait could outlive its object.
    if (HUD_PopupManager* hud = levelHud(world())) hud->onshowcontrol();
}

}  // namespace mg
