#include "mission/register_game_types.h"

#include "frontend/register_frontend.h"
#include "minigames/register_minigames.h"
#include "platform/all/content_assets.h"
#include "mission/register_checkpoints.h"
#include "mission/register_mission.h"
#include "props/register_props.h"
#include "vehicles/register_vehicles.h"

namespace mg {

void registerGameTypes() {
    // The spine first: checkpoints and the front end refer to its classes.
    registerMissionTypes();
    registerCheckpointTypes();
    registerFrontendTypes();
    registerMinigamesTypes();
    registerVehiclesTypes();
    registerPropsTypes();
    // The game's own fields that name sprites, checked against the asset catalogue like Image.sprite.
    for (const char* field : {"levelmanager.levelIcons", "levelmanager.lockImage", "digitaldisplay.digits", "ControlObjectives.sp"})
        spriteFields().insert(field);
}

}  // namespace mg
