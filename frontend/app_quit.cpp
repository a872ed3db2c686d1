/*
 * Holds the pending quit as one process-wide flag; repeated requests log once until it is cleared.
 */
#include "frontend/app_quit.h"

#include "platform/core/log.h"

namespace mg {

namespace {
bool requested = false;
}  // namespace

void requestQuit() {
    if (!requested) Log::info("application: quit requested");
    requested = true;
}

bool quitRequested() { return requested; }

void clearQuitRequest() { requested = false; }

}  // namespace mg
