/*
 * Extends the base close operation by setting the time scale to 1, whatever it was before.
 */
#include "props/exit1.h"

#include "platform/core/world.h"

namespace mg {

void exit1::reflect(ClassBuilder<exit1>& c) { c.op("exitt", &exit1::exitt); }

void exit1::exitt() {
    exit::exitt();
    world().setTimeScale(1);
}

}  // namespace mg
