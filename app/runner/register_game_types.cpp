#include "app/runner/register_game_types.h"

#include "frontend/register_frontend.h"
#include "minigames/register_minigames.h"
#include "mission/register_mission.h"
#include "props/register_props.h"
#include "vehicles/register_vehicles.h"

namespace mg {

void registerGameTypes() {
    // The spine first: the other folders' classes refer to its classes.
    registerMissionTypes();
    registerFrontendTypes();
    registerMinigamesTypes();
    registerVehiclesTypes();
    registerPropsTypes();
}

}  // namespace mg
