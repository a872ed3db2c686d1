#pragma once
// A test program registers every class it uses before its first World, as the game does: each registration is
// written beside what it registers (the folders a program links, a test's own components) with
// MG_TEST_REGISTRATION, and the test main runs them all and freezes the registry before the first test.
#include "platform/core/registry.h"

#include <functional>

namespace mg::test_support {

class TestRegistration {
public:
    // Kept until the test main runs it; a registration may call the folders' registration functions it builds
    // on (they run once however often they are called).
    explicit TestRegistration(std::function<void(Registry&)> registerClasses);
};

// Runs every test registration in the order the program's files were initialised, then freezes the registry.
void registerTestClasses();

}  // namespace mg::test_support

#define MG_TEST_REGISTRATION_NAME2(line) mgTestRegistration##line
#define MG_TEST_REGISTRATION_NAME(line) MG_TEST_REGISTRATION_NAME2(line)
// MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Probe>("Probe"); });
#define MG_TEST_REGISTRATION(...) \
    static const ::mg::test_support::TestRegistration MG_TEST_REGISTRATION_NAME(__COUNTER__) { __VA_ARGS__ }
