// The classes this program plays with: the packages', the vehicle's and the physics and render classes they sit
// on, registered before the first World.
#include "platform/packages/register_packages.h"
#include "platform/packages/vehicle/register_vehicle.h"
#include "platform/physics/register_physics.h"
#include "platform/render/register_render.h"
#include "tests/support/registration.h"

MG_TEST_REGISTRATION([](mg::Registry&) {
    mg::registerRenderTypes();
    mg::registerPhysicsTypes();
    mg::registerPackageTypes();
    mg::registerVehicleTypes();
});
