// The classes this program plays with: the navigation classes, registered before the first World.
#include "platform/nav/register_nav.h"
#include "tests/support/registration.h"

MG_TEST_REGISTRATION([](mg::Registry&) { mg::registerNavigationTypes(); });
