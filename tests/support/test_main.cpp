// The main of every test program: the registry is filled and frozen before the first test, so that a test which
// registers a class on its own fails the way a late registration in the game would.
#include "tests/support/registration.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    mg::test_support::registerTestClasses();
    return RUN_ALL_TESTS();
}
