/*
 * Registers Recorder in one place, outside the header that several tests include.
 */
#include "recorder.h"

#include "tests/support/registration.h"

MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<mg::test::Recorder>("Recorder"); });
