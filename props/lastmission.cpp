/*
 * Gates the ending on an item read from another component's fields, then runs it from a single
 * press. start() publishes this component so that instance() can find it, and onTriggerEnter()
 * offers the button. lastbtnn() switches the scene objects, starts playcutscene() and reports the
 * win without waiting for the cutscene to end.
 */
#include "props/lastmission.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/core/object_switches.h"
#include "platform/core/published_instance.h"
#include "platform/ui/selectable.h"
#include "props/night_inventory_link.h"
#include "props/prop_support.h"

namespace mg {

void lastmission::reflect(ClassBuilder<lastmission>& c) {
    c.field("lastbtn", &lastmission::lastbtn)
        .field("bro1", &lastmission::bro1)
        .field("bro2", &lastmission::bro2)
        .field("bro3", &lastmission::bro3)
        .field("ingamecutscene", &lastmission::ingamecutscene)
        .field("waittime", &lastmission::waittime)
        .op("lastbtnn", &lastmission::lastbtnn)
        .op("playcutscene", &lastmission::playcutscene);
}

lastmission* lastmission::instance(const World& world) { return publishedInstance<lastmission>(world); }

void lastmission::start() { publishInstance(*this); }

void lastmission::onTriggerEnter(Collider& other) {
    if (!props::taggedPlayer(other)) return;
    Component* inventory = props::liveNightInventory(world());
    if (!inventory) return;
    if (Selectable* panelButton = props::inventoryButton(*inventory, "firstaidpanelbtn")) panelButton->setInteractable(true);
    const GameObject* kit = props::inventoryObject(*inventory, "firstaidinhandd");
    // Held means active together with its parents: a kit switched on under a hidden parent does
    // not bring the button.
    if (kit && kit->activeInHierarchy()) setObjectActive(lastbtn, true);
}

void lastmission::lastbtnn() {
    // Whether the kit is held was decided on entry; here a missing inventory or kit is skipped and
    // the ending still runs.
    if (Component* inventory = props::liveNightInventory(world()))
        if (GameObject* kit = props::inventoryObject(*inventory, "firstaidinhandd")) kit->setActive(false);
    setObjectActive(bro1, false);
    setObjectActive(bro2, true);
    setObjectActive(bro3, true);
    startRoutine(playcutscene());
    LevelManager& level = runningLevelManager(world());
    setObjectActive(level.EventCamera, true);
    runningGameManager(world()).onSuccess();
    level.TaskCompleted("13");
}

Routine lastmission::playcutscene() {
    hideTouchControls(world());
    setObjectActive(ingamecutscene, true);
    // The level manager is fetched separately on each side of the wait, since a pointer kept
    // across it could outlive the manager.
    if (LevelManager* level = currentLevelManager(world())) setObjectActive(level->PlayerCamera, false);
    co_await waitSeconds(static_cast<float>(waittime));
    setObjectActive(ingamecutscene, false);
    if (LevelManager* level = currentLevelManager(world())) setObjectActive(level->PlayerCamera, true);
    showTouchControls(world());
}

}  // namespace mg
