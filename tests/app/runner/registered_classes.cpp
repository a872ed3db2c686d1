// The classes this program plays with: the engine's and every game folder's, registered before the first World.
#include "app/runner/game_session.h"
#include "tests/support/registration.h"

MG_TEST_REGISTRATION([](mg::Registry&) { mg::registerEverything(); });
