// The classes this program plays with: animation, audio, render, and the physics and UI the clip scenes use,
// registered before the first World.
#include "platform/physics/register_physics.h"
#include "platform/ui/register_ui.h"
#include "tests/platform/media/media_fixture.h"
#include "tests/support/registration.h"

MG_TEST_REGISTRATION([](mg::Registry&) {
    mg::test::registerMediaTypes();
    mg::registerPhysicsTypes();
    mg::registerUiTypes();
});
