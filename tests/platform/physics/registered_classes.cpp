// The classes this program plays with: the physics classes, registered before the first World.
#include "platform/physics/register_physics.h"
#include "tests/support/registration.h"

MG_TEST_REGISTRATION([](mg::Registry&) { mg::registerPhysicsTypes(); });
