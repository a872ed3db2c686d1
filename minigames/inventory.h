#pragma once
// inventory: the night search. The player carries a torch whose battery (the fill of Mask) drains while it is
// on and puts the light out when empty, until a battery is picked up. Items are picked up in a chain (key,
// spear, axe, first-aid box, fuse, blood bowl), each completing an objective ("1", "3", "5", "7", "9", "11"),
// and selected one at a time from the inventory panel to hold them; holding one reveals the next in the world
// (the spear is revealed by a key-locked door). Dropping the blood bowl in its place completes "12" and plays a
// cutscene of waittime seconds. The inventory and hint panels pause the game (time scale 0) until a selection
// or the torch (maintourch) sets it back to 1.
//
// Reaching the night level's inventory from other classes: inventory::instamce(world) is the controller created
// last in that world, or null, so a caller must expect none (a level without the night search). Classes outside minigames/ do not include this header: they reach the objects they
// need (the spear, the held blood bowl, the first-aid button) through scene-set references of their own, set to
// the same objects as this controller's fields.
#include "platform/core/component.h"

namespace mg {

class Button;
class Image;

class inventory : public Component {
public:
    static void reflect(ClassBuilder<inventory>& c);

    static constexpr float kBatteryDrainPerFrame = 0.000005f;

    // The inventory controller created last in `world`, or null.
    static inventory* instamce(const World& world);

    // ---- the torch and its battery ----
    void torchon();
    void torchoff();
    void maintourch();
    void batryrecharge();
    // ---- panels and hints ----
    void inventorybtn();
    void hintbtn();
    void batryhint();
    void keyhint();
    void spearhint();
    void axehint();
    void firstaidhint();
    void fusehint();
    void bloodbowlhint();
    // ---- pick-ups ----
    void key1pick();
    void spearpicking();
    void axepicking();
    void firstaidpicking();
    void fusepicking();
    void bloodbowlpiicking();
    // ---- selections from the panel ----
    void keybtn1();
    void speackpickbtn();
    void axepickbtn();
    void firstaidpickbtn();
    void fuseplacebtn();
    void bloodbowlpanelebtn();
    // ---- the drop ----
    void bloodbowldrop();

    Routine playcutscene();

    bool lightOn() const { return lighton; }

    void onCreated() override;
    void update() override;

    // torch
    ObjectRef tourchon, tourchoff, tourch, batry, maintorch;
    Ref<Image> Mask;  // the battery level
    ObjectRef batrypickbtn;
    ObjectRef battry;  // not read
    // panels
    ObjectRef inventrypanel, hintpanel;
    ObjectRef hint1, hint3, hint4, hint6, hint7;
    // the items: in the world, its pick-up button, as held, its button in the panel
    ObjectRef key1, pickkey1btn, keyinhand;
    Ref<Button> Key1btn;
    ObjectRef spear, spearpickbtn, spearinhand;
    Ref<Button> spearpanelbtn;
    ObjectRef axe, axepickbutn, axeinhand;
    Ref<Button> axepanelbtn;
    ObjectRef firsaidbox, firstaidpickbtnn, firstaidinhandd;
    Ref<Button> firstaidpanelbtn;
    ObjectRef fuse, fusepickbtn, fuseinhand;
    Ref<Button> fusepanelbtn;
    ObjectRef bloodbowl, bloodbowlpikbtn, bloodbowlinhand;
    Ref<Button> bloodbowlpanelinhand;
    ObjectRef blodbownatdropplace, arow, blooddropbtn;
    // people and things
    ObjectRef grandmother, lady, bro, radio;
    // cutscene
    ObjectRef ingamecutscene;
    int waittime = 0;  // seconds the cutscene is shown

private:
    void completeObjective(const char* name);
    // Time scale back to 1 and the panel closed, as each selection does.
    void resume();

    bool lighton = false;
    bool reportedNoMask_ = false;
};

}  // namespace mg
