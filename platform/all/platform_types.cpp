/*
 * Brings the engine's parts together in two steps: one fills the global registry with component
 * classes, the other sets up the services of a given world. Registration happens once per process
 * and is shared by the worlds, while installation is done for each world it is called with.
 */
#include "platform/all/platform_types.h"

#include "platform/all/button_operation_check.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/register_anim.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio.h"
#include "platform/nav/navigation_system.h"
#include "platform/nav/register_nav.h"
#include "platform/packages/player/player_movement.h"
#include "platform/packages/register_packages.h"
#include "platform/packages/vehicle/register_vehicle.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register_physics.h"
#include "platform/render/register_render.h"
#include "platform/render/render_settings.h"
#include "platform/scene/scene_templates.h"
#include "platform/store/store_system.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"

namespace mg {

void registerPlatformTypes() {
    // The flag is set before the work starts, so a nested or repeated call returns at once and
    // neither the classes nor the button check are added twice.
    static bool done = false;
    if (done) return;
    done = true;
    // Render before the classes whose fields refer to cameras and materials.
    registerRenderTypes();
    registerPhysicsTypes();
    registerNavigationTypes();
    registerAnimTypes();
    registerAudioTypes();
    registerUiTypes();
    registerPackageTypes();
    registerVehicleTypes();
    Registry::global().add<PlayerMovement>("PlayerMovement");
    addButtonOperationCheck();
}

void installPlatformSystems(World& world) {
    installPhysics(world);      // fixed steps: contacts and triggers
    installNavigation(world);
    installUi(world);           // between frames: presses
    installPackageSystems(world);
    installAnimation(world);    // after late update
    installAudio(world);
    installRender(world);
    SceneTemplates::of(world);
    installStore(world);        // end of frame: durable settings
}

}  // namespace mg
