#include "mission/register_game_types.h"

#include "frontend/register_frontend.h"
#include "mission/register_checkpoints.h"
#include "mission/register_mission.h"

namespace mg {

void registerGameTypes() {
    // The spine first: checkpoints and the front end refer to its classes.
    registerMissionTypes();
    registerCheckpointTypes();
    registerFrontendTypes();
}

}  // namespace mg
