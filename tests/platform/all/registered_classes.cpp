// The classes this program plays with: every engine class, registered before the first World.
#include "platform/all/platform_types.h"
#include "tests/support/registration.h"

MG_TEST_REGISTRATION([](mg::Registry&) { mg::registerPlatformTypes(); });
