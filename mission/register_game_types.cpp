#include "mission/register_game_types.h"

#include "frontend/register_frontend.h"
#include "minigames/register_minigames.h"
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
}

}  // namespace mg
