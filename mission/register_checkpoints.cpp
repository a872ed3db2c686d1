/*
 * Fills the name tables of two enums and adds eight checkpoint and support classes to the global
 * registry, at most once per process. registerGameTypes calls it after registerMissionTypes and
 * before the front end, whose types refer to classes of the spine.
 */
#include "mission/register_checkpoints.h"

#include "mission/checkpoint_system.h"
#include "mission/checkpoint_types.h"
#include "mission/event_camera.h"
#include "mission/garage_door_controller.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/main_door.h"
#include "mission/nm_move_to_des.h"
#include "mission/nm_patrol.h"
#include "mission/simple_checkpoint.h"
#include "mission/transponder.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/packages/minimap.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace mg {

void registerCheckpointTypes() {
    // The flag is set before the work, so a later call, or one made during the registration
    // itself, returns without touching the tables.
    static bool done = false;
    if (done) return;
    done = true;
    // Pairs each name with the enum's number, for example "Dialogue" with 3. The names mix upper
    // and lower case ("Cutscene", "animation"), so copy them exactly.
    EnumNames<CheckPoint>::table() = {{"Simple", 0},    {"ObjectiveTask", 1}, {"Cutscene", 2}, {"Dialogue", 3},
                                      {"SetActive", 4}, {"animation", 5},     {"fader", 6},   {"waiting", 7}};
    EnumNames<ObjectiveTaskType>::table() = {{"None", 0}, {"PickORPlace", 1}, {"OnlyAnimation", 2}, {"CallAFunction", 3}};

    Registry& r = Registry::global();
    r.add<CheckPointSystem>("CheckPointSystem");
    r.add<SimpleCheckpoint>("SimpleCheckpoint");
    r.add<GarageDoorController>("GarageDoorController");
    r.add<MainDoor>("MainDoor");
    r.add<NM_MoveToDes>("NM_MoveToDes");
    r.add<NM_Patrol>("NM_Patrol");
    r.add<EventCamera>("EventCamera");
    r.add<Transponder>("Transponder");
}

}  // namespace mg
