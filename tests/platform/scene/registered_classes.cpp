// The classes this program plays with: the scene tests' own, registered before the first World.
#include "scene_test_types.h"
#include "tests/support/registration.h"

MG_TEST_REGISTRATION([](mg::Registry&) { mg::scene_test::registerSceneTestTypes(); });
