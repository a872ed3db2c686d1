// The classes this program plays with: the UI's and the UI tests' own, registered before the first World.
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/registration.h"

MG_TEST_REGISTRATION([](mg::Registry&) { mg::test::registerTestTypes(); });
